import QtQuick 2.15
import QtQuick.Window 2.15

// A frameless, application-modal dialog on a transparent window, centred on
// the shell's window each time it is shown.
Window {
    id: dialog
    flags: Qt.FramelessWindowHint | Qt.Dialog
    modality: Qt.ApplicationModal
    color: "#00000000"

    // Emitted after the dialog was placed on showing.
    signal opened

    onVisibleChanged: {
        if (!visible)
            return
        var parentRect = $global.parentRect
        x = (parentRect.width - width) / 2 + parentRect.x
        y = (parentRect.height - height) / 2 + parentRect.y
        requestActivate()
        opened()
    }
}
