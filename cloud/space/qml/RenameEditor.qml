import QtQuick 2.15
import QtQuick.Controls 2.15

// The name editor over a row's name. However it closes (Return, Escape, a
// press outside), it hands the field's text on.
Popup {
    id: editor

    signal committed(string text)

    function openWith(name) {
        field.text = name
        open()
    }

    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: "#FFFFFF" }

    contentItem: TextField {
        id: field
        objectName: "renameField"
        implicitWidth: page.vw(240)
        implicitHeight: page.vw(28)
        padding: page.vw(6)
        color: "#444444"
        selectionColor: "#1486FA"
        selectedTextColor: "#FFFFFF"
        selectByMouse: true
        font.pixelSize: page.vw(14)
        background: Rectangle {
            radius: page.vw(4)
            border.width: 1
            border.color: "#1486FA"
        }
        onAccepted: editor.close()
    }

    onOpened: {
        field.forceActiveFocus()
        field.selectAll()
    }
    onClosed: committed(field.text)
}
