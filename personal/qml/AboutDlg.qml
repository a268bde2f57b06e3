import QtQuick 2.15
import QtQuick.Window 2.15
import GlobalModule 1.0

// The program's version and the maker's contact lines, and the update check.
CentredDialog {
    id: aboutDlg
    width: vw(486)
    height: vw(466)

    property bool checking: false

    component InfoLine: Column {
        property alias label: labelText.text
        property alias text: valueText.text
        spacing: vw(10)
        Text {
            id: labelText
            height: vw(14)
            font.pixelSize: vw(14)
            font.bold: true
            color: "#222222"
        }
        Text {
            id: valueText
            height: vw(14)
            font.pixelSize: vw(14)
            color: "#666666"
        }
    }

    Connections {
        target: AboutManager
        function onError(err) {
            aboutDlg.checking = false
            comToolTip.show(err.code)
        }
        function onGetLatestInstallerSuccess(hasInstaller) {
            aboutDlg.checking = false
            if (hasInstaller) {
                updateDlg.show()
                aboutDlg.hide()
            } else {
                comToolTip.show(qsTr("当前是最新版本"))
            }
        }
    }

    Image {
        id: background
        anchors.centerIn: parent
        width: vw(466)
        height: vw(446)
        source: "qrc:/Selvik/images/qw_icon_1_bg2@2x.png"
        visible: false
    }
    CardShadow {
        anchors.fill: background
        source: background
    }

    Item {
        anchors.fill: background

        WindowDragArea {
            anchors.fill: parent
        }

        Image {
            objectName: "aboutClose"
            anchors.top: parent.top
            anchors.topMargin: vw(8)
            anchors.right: parent.right
            anchors.rightMargin: vw(14)
            width: vw(24)
            height: vw(24)
            source: "qrc:/Selvik/images/qw_icon_1_close1@2x.png"
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: aboutDlg.close()
            }
        }

        Column {
            objectName: "aboutInfo"
            visible: !aboutDlg.checking
            x: vw(56)
            topPadding: vw(48)

            Row {
                spacing: vw(8)
                Image {
                    width: vw(132)
                    height: vw(22)
                    source: "qrc:/Selvik/images/qw_icon_1_title@2x.png"
                }
                Text {
                    objectName: "runningVersion"
                    anchors.verticalCenter: parent.verticalCenter
                    text: $global.versionName
                    font.pixelSize: vw(14)
                    color: "#666666"
                }
            }
            Item { width: 1; height: vw(36) }
            InfoLine {
                label: qsTr("版权所有：")
                text: qsTr("Bralen 教育科技有限公司  网站备案号 00000000号")
            }
            Item { width: 1; height: vw(26) }
            InfoLine {
                label: qsTr("联系地址：")
                text: qsTr("Bralen 大厦 8 层")
            }
            Item { width: 1; height: vw(26) }
            InfoLine {
                label: qsTr("联系电话：")
                text: qsTr("400-000-0000")
            }
            Item { width: 1; height: vw(26) }
            InfoLine {
                label: qsTr("官方网址：")
                text: qsTr("www.bralen.com")
            }
            Item { width: 1; height: vw(28) }
            Rectangle {
                objectName: "checkUpdate"
                width: vw(130)
                height: vw(34)
                radius: vw(4)
                color: checkMouse.pressed ? "#106BC8" : checkMouse.containsMouse ? "#439EFB" : "#1486FA"
                Text {
                    anchors.centerIn: parent
                    text: qsTr("检查更新")
                    font.pixelSize: vw(14)
                    color: "#FFFFFF"
                }
                MouseArea {
                    id: checkMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        aboutDlg.checking = true
                        AboutManager.getLatestInstaller()
                    }
                }
            }
        }

        Column {
            objectName: "checkingView"
            visible: aboutDlg.checking
            anchors.centerIn: parent
            spacing: vw(16)
            AnimatedImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: vw(80)
                height: vw(38)
                source: "qrc:/Selvik/images/qw_icon_loading@2x.gif"
                playing: aboutDlg.checking
            }
            Text {
                text: qsTr("正在检查更新，请稍等...")
                font.pixelSize: vw(14)
                color: "#666666"
            }
        }
    }

    ComToolTip {
        id: comToolTip
        objectName: "aboutToolTip"
    }
}
