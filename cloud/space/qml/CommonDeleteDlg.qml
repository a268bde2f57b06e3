import QtQuick 2.15

// Asks before a delete: "确认要删除“<tip>”吗？", with the recycle-bin line
// unless the files are teaching plans.
DialogFrame {
    id: dialog

    property string tip
    property bool isTeaching: false
    property var confirmCB: null
    property var cancelCB: null

    function _show(tip, confirmCB, cancelCB, isTeaching) {
        dialog.tip = tip
        dialog.confirmCB = confirmCB
        dialog.cancelCB = cancelCB
        dialog.isTeaching = isTeaching === true
        show()
        raise()
    }

    width: page.vw(340)
    height: page.vw(192)

    Text {
        x: page.vw(16)
        height: page.vw(42)
        verticalAlignment: Text.AlignVCenter
        text: qsTr("提示")
        color: "#222222"
        font.pixelSize: page.vw(12)
        font.bold: true
    }

    Row {
        objectName: "question"
        y: page.vw(50)
        anchors.horizontalCenter: parent.horizontalCenter

        Text {
            text: qsTr("确认要删除“")
            color: "#666666"
            font.pixelSize: page.vw(14)
        }

        Text {
            objectName: "deleteTip"
            width: Math.min(implicitWidth, page.vw(150))
            elide: Text.ElideRight
            text: dialog.tip
            color: "#666666"
            font.pixelSize: page.vw(14)
        }

        Text {
            text: qsTr("”吗？")
            color: "#666666"
            font.pixelSize: page.vw(14)
        }
    }

    Row {
        objectName: "recycleBinLine"
        visible: !dialog.isTeaching
        y: page.vw(80)
        anchors.horizontalCenter: parent.horizontalCenter

        Text {
            text: qsTr("30天内可在 ")
            color: "#888888"
            font.pixelSize: page.vw(12)
        }

        Text {
            text: qsTr("回收站")
            color: "#1486FA"
            font.pixelSize: page.vw(12)
        }

        Text {
            text: qsTr(" 找回")
            color: "#888888"
            font.pixelSize: page.vw(12)
        }
    }

    Row {
        y: page.vw(120)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: page.vw(30)

        DialogButton {
            objectName: "cancelButton"
            text: qsTr("取消")
            onClicked: {
                dialog.close()
                if (dialog.cancelCB)
                    dialog.cancelCB()
            }
        }

        DialogButton {
            objectName: "confirmButton"
            primary: true
            text: qsTr("确定")
            onClicked: {
                dialog.close()
                if (dialog.confirmCB)
                    dialog.confirmCB()
            }
        }
    }
}
