import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import GlobalModule 1.0

// The newer version's name and description, and its installer's download
// and start.
CentredDialog {
    id: updateDlg
    width: vw(392)
    height: vw(446)
    flags: Qt.FramelessWindowHint | Qt.Dialog | Qt.WindowStaysOnTopHint

    property string versionName: AboutManager.versionName
    property string description: AboutManager.description
    property string downloadState: AboutManager.downloadState
    property int downloadProgress: AboutManager.downloadProgress

    component WideButton: Rectangle {
        property alias text: label.text
        signal clicked
        width: vw(186)
        height: vw(44)
        radius: vw(4)
        color: "#1486FA"
        Text {
            id: label
            anchors.centerIn: parent
            font.pixelSize: vw(14)
            color: "#FFFFFF"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: parent.clicked()
        }
    }

    component SmallButton: Rectangle {
        property alias text: label.text
        property alias textColor: label.color
        signal clicked
        width: vw(88)
        height: vw(34)
        radius: vw(4)
        border.width: 1
        Text {
            id: label
            anchors.centerIn: parent
            font.pixelSize: vw(14)
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: parent.clicked()
        }
    }

    component StateLine: Row {
        property alias icon: stateIcon.source
        property alias text: stateText.text
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: vw(8)
        Image {
            id: stateIcon
            width: vw(24)
            height: vw(24)
        }
        Text {
            id: stateText
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: vw(14)
            font.bold: true
            color: "#1486FA"
        }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: vw(372)
        height: vw(426)
        radius: vw(8)
        visible: false
        gradient: Gradient {
            GradientStop { position: 0; color: "#EEF6FF" }
            GradientStop { position: 0.86; color: "#FFFFFF" }
        }
    }
    CardShadow {
        anchors.fill: card
        source: card
    }

    Item {
        anchors.fill: card

        WindowDragArea {
            anchors.fill: parent
        }

        Image {
            anchors.top: parent.top
            anchors.topMargin: vw(28)
            anchors.right: parent.right
            anchors.rightMargin: vw(56)
            width: vw(52)
            height: vw(91)
            sourceSize: Qt.size(width, height)
            source: "qrc:/Selvik/images/huojian@2x.png"
        }

        Image {
            objectName: "updateClose"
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
                onClicked: {
                    AboutManager.cancel()
                    updateDlg.close()
                }
            }
        }

        Column {
            x: vw(44)
            topPadding: vw(56)

            Text {
                objectName: "newVersion"
                height: vw(20)
                text: qsTr("发现新版本") + "(" + updateDlg.versionName + ")"
                font.pixelSize: vw(20)
                font.bold: true
                color: "#222222"
            }
            Item { width: 1; height: vw(42) }
            ScrollView {
                width: vw(286)
                height: vw(166)
                clip: true
                Text {
                    objectName: "newDescription"
                    width: vw(286)
                    text: updateDlg.description
                    wrapMode: Text.Wrap
                    font.pixelSize: vw(14)
                    font.bold: true
                    color: "#666666"
                }
            }
            Item { width: 1; height: vw(24) }

            Item {
                width: vw(286)
                height: childrenRect.height

                Column {
                    objectName: "normalView"
                    visible: updateDlg.downloadState === "normal"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: vw(20)
                    WideButton {
                        objectName: "updateNow"
                        text: qsTr("立即更新")
                        onClicked: AboutManager.download()
                    }
                    Text {
                        objectName: "notNow"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("暂不更新")
                        font.pixelSize: vw(14)
                        color: "#1486FA"
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: updateDlg.close()
                        }
                    }
                }

                Column {
                    objectName: "downloadingView"
                    visible: updateDlg.downloadState === "downloading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: vw(4)
                    Text {
                        objectName: "progressText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("正在下载资源") + updateDlg.downloadProgress + "%"
                        font.pixelSize: vw(14)
                        font.bold: true
                        color: "#1486FA"
                    }
                    Rectangle {
                        width: vw(284)
                        height: vw(12)
                        radius: vw(6)
                        color: "#D3E4FE"
                        Rectangle {
                            objectName: "progressFill"
                            width: parent.width * Math.min(Math.max(updateDlg.downloadProgress, 0), 100) / 100
                            height: parent.height
                            radius: vw(6)
                            color: "#1486FA"
                        }
                    }
                    Item { width: 1; height: vw(16) }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: vw(20)
                        SmallButton {
                            objectName: "cancelDownload"
                            text: qsTr("取消")
                            color: "#FFFFFF"
                            border.color: "#CCCCCC"
                            textColor: "#888888"
                            onClicked: AboutManager.cancel()
                        }
                        SmallButton {
                            objectName: "minimise"
                            text: qsTr("最小化")
                            color: "#e6f2ff"
                            border.color: "#55a9ff"
                            textColor: "#1486FA"
                            onClicked: updateDlg.showMinimized()
                        }
                    }
                }

                Column {
                    objectName: "successView"
                    visible: updateDlg.downloadState === "success"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: vw(20)
                    StateLine {
                        icon: "qrc:/Selvik/images/qw_icon_success@2x.png"
                        text: qsTr("下载完成，是否马上安装？")
                    }
                    WideButton {
                        objectName: "installNow"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("立即安装")
                        onClicked: AboutManager.install()
                    }
                }

                Column {
                    objectName: "errorView"
                    visible: updateDlg.downloadState === "error"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: vw(20)
                    StateLine {
                        objectName: "errorLine"
                        icon: "qrc:/Selvik/images/qw_icon_fail@2x.png"
                        text: qsTr("下载失败，是否重新下载？")
                    }
                    WideButton {
                        objectName: "downloadAgain"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("重新下载")
                        onClicked: AboutManager.download()
                    }
                }
            }
        }
    }
}
