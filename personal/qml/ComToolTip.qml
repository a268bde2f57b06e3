import QtQuick 2.15
import QtQuick.Controls 2.15

// Shows one message at a time, centred in its parent, for a while.
Item {
    id: tip
    anchors.centerIn: parent
    width: toolTip.width
    height: toolTip.height
    visible: toolTip.visible

    property alias text: toolTip.text

    function show(text = "", timeout = 1500) {
        toolTip.text = text
        toolTip.timeout = timeout
        toolTip.visible = true
    }

    ToolTip {
        id: toolTip
        objectName: "comToolTipPopup"
        delay: 0
        height: vw(44)
        leftPadding: vw(14)
        rightPadding: vw(14)
        topPadding: 0
        bottomPadding: 0
        contentItem: Text {
            text: toolTip.text
            color: "#FFFFFF"
            font.pixelSize: vw(14)
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: "#99000000"
            radius: vw(22)
        }
    }
}
