import QtQuick 2.15
import QtQuick.Window 2.15
import QtGraphicalEffects 1.15
import GlobalModule 1.0
import "SchoolText.js" as SchoolText

// The user card below the avatar of the shell's side bar.
Window {
    id: myDlg
    width: vw(300)
    height: content.height + vw(20)
    flags: Qt.FramelessWindowHint
    color: "#00000000"

    property string userName: MyManager.userName
    property string userIconPath: MyManager.userIconPath
    property var schoolList: MyManager.schoolList

    component CardRow: Rectangle {
        id: row
        property alias text: label.text
        property alias icon: rowIcon.source
        signal clicked
        anchors.horizontalCenter: parent.horizontalCenter
        width: vw(248)
        height: vw(34)
        radius: vw(4)
        color: rowMouse.containsMouse ? "#F7F8FA" : "transparent"
        Row {
            anchors.left: parent.left
            anchors.leftMargin: vw(10)
            anchors.verticalCenter: parent.verticalCenter
            spacing: vw(4)
            Image {
                id: rowIcon
                width: vw(16)
                height: vw(16)
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                font.pixelSize: vw(14)
                color: "#444444"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        MouseArea {
            id: rowMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: row.clicked()
        }
    }

    onVisibleChanged: {
        if (visible) {
            requestActivate()
            MyManager.getUserInfo()
        }
    }
    onActiveFocusItemChanged: {
        if (!activeFocusItem)
            hide()
    }

    Connections {
        target: MyManager
        function onError(err) {
            comToolTip.show(err.code)
        }
        function onExitLoginSuccess() {
            $selvik.logout()
            myDlg.close()
        }
    }

    Rectangle {
        id: card
        anchors.fill: content
        radius: vw(4)
        visible: false
        gradient: Gradient {
            GradientStop { position: 0; color: "#EEF6FF" }
            GradientStop { position: 0.86; color: "#FFFFFF" }
        }
    }
    DropShadow {
        anchors.fill: card
        source: card
        transparentBorder: true
        radius: vw(4)
        samples: vw(8)
        color: "#33000000"
    }

    Column {
        id: content
        width: vw(280)
        anchors.horizontalCenter: parent.horizontalCenter
        y: vw(10)

        Item {
            width: parent.width
            height: vw(24) + avatarCircle.height
            Rectangle {
                id: avatarCircle
                y: vw(24)
                anchors.horizontalCenter: parent.horizontalCenter
                width: vw(58)
                height: vw(58)
                radius: width / 2
                color: "#FFFFFF"
                visible: false
            }
            DropShadow {
                anchors.fill: avatarCircle
                source: avatarCircle
                transparentBorder: true
                radius: avatarCircle.width / 2
                samples: 16
                color: "#3B0A4A8D"
            }
            Image {
                id: avatar
                objectName: "cardAvatar"
                anchors.centerIn: avatarCircle
                width: vw(56)
                height: vw(56)
                sourceSize: Qt.size(width, height)
                source: $utils.avatarSource(myDlg.userIconPath)
                visible: false
            }
            Rectangle {
                id: avatarMask
                anchors.fill: avatar
                radius: width / 2
                visible: false
            }
            OpacityMask {
                anchors.fill: avatar
                source: avatar
                maskSource: avatarMask
            }
        }

        Text {
            objectName: "cardUserName"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: vw(16)
            text: myDlg.userName
            font.pixelSize: vw(16)
            color: "#222222"
        }

        Text {
            objectName: "cardSchools"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: vw(6)
            text: SchoolText.schoolLine(myDlg.schoolList)
            font.pixelSize: vw(12)
            color: "#888888"
        }

        Item { width: 1; height: vw(20) }
        CardRow {
            objectName: "cardAccountSetting"
            text: qsTr("账号设置")
            icon: "qrc:/Selvik/images/qv_icon_user_window2@2x.png"
            onClicked: settingDlg.show()
        }
        Item { width: 1; height: vw(6) }
        CardRow {
            objectName: "cardAbout"
            text: qsTr("关于")
            icon: "qrc:/Selvik/images/qv_icon_user_window5@2x.png"
            onClicked: aboutDlg.show()
        }

        Item {
            width: parent.width
            height: vw(16) + logoutText.height + vw(16)
            Text {
                id: logoutText
                objectName: "cardLogout"
                y: vw(16)
                anchors.horizontalCenter: parent.horizontalCenter
                width: vw(64)
                height: vw(26)
                text: qsTr("退出登录")
                font.pixelSize: vw(14)
                color: "#1486FA"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        MyManager.exitLogin()
                        myDlg.close()
                    }
                }
            }
        }
    }

    ComToolTip {
        id: comToolTip
        objectName: "cardToolTip"
    }
}
