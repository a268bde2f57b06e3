import QtQuick 2.15
import QtQuick.Window 2.15

// The page's one tool tip, in its own frameless window: shows a text for a
// while (1500 ms unless told otherwise). A new text replaces the shown one and
// starts the time again.
Window {
    id: window

    property alias text: label.text

    function _show(text, timeout) {
        label.text = text
        hideTimer.interval = timeout === undefined ? 1500 : timeout
        tip.visible = true
        show()
        raise()
        hideTimer.restart()
    }

    flags: Qt.ToolTip | Qt.FramelessWindowHint
    color: "transparent"
    width: tip.width + page.vw(20)
    height: tip.height + page.vw(20)

    Rectangle {
        id: tip
        objectName: "toolTip"
        anchors.centerIn: parent
        width: label.implicitWidth + 2 * page.vw(14)
        height: page.vw(44)
        radius: page.vw(22)
        color: "#99000000"
        visible: false

        Text {
            id: label
            objectName: "toolTipText"
            anchors.centerIn: parent
            color: "#FFFFFF"
            font.pixelSize: page.vw(14)
        }
    }

    Timer {
        id: hideTimer
        interval: 1500
        onTriggered: {
            tip.visible = false
            window.hide()
        }
    }
}
