import QtQuick 2.15
import QtQuick.Window 2.15
import GlobalModule 1.0

// The settings dialog: the account and courseware panes behind two tabs.
CentredDialog {
    id: settingDlg
    width: vw(660)
    height: vw(500)

    // "account", "courseware", or "" while hidden.
    property string curTag: ""

    onOpened: {
        curTag = "account"
        AccountSettingManager.getAllUserInfo()
        CoursewareSettingManager.getCourseInfo()
    }
    onVisibleChanged: {
        if (!visible)
            curTag = ""
    }

    component Tab: Rectangle {
        id: tab
        property string tag
        property alias text: tabText.text
        width: parent.width
        height: vw(40)
        color: settingDlg.curTag === tag ? "#1A1486FA" : "transparent"
        Text {
            id: tabText
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: vw(20)
            font.pixelSize: vw(14)
            color: settingDlg.curTag === tab.tag ? "#1486FA" : "#444444"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: settingDlg.curTag = tab.tag
        }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: vw(640)
        height: vw(480)
        radius: vw(8)
        color: "#FFFFFF"
        visible: false
    }
    CardShadow {
        anchors.fill: card
        source: card
    }

    Item {
        anchors.fill: card

        Item {
            id: titleBar
            width: parent.width
            height: vw(40)

            WindowDragArea {
                anchors.fill: parent
            }
            Text {
                anchors.left: parent.left
                anchors.leftMargin: vw(16)
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("设置")
                font.pixelSize: vw(12)
                color: "#444444"
            }
            Image {
                objectName: "settingClose"
                anchors.right: parent.right
                anchors.rightMargin: vw(16)
                anchors.verticalCenter: parent.verticalCenter
                width: vw(18)
                height: vw(18)
                source: "qrc:/Selvik/images/qv_icon_ms_close@2x.png"
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: settingDlg.close()
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "#EEEEEE"
            }
        }

        Row {
            anchors.top: titleBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width

            Item {
                width: vw(160)
                height: parent.height
                Column {
                    y: vw(4)
                    width: parent.width
                    Tab {
                        objectName: "tabAccount"
                        tag: "account"
                        text: qsTr("账号")
                    }
                    Tab {
                        objectName: "tabCourseware"
                        tag: "courseware"
                        text: qsTr("课件")
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: "#EEEEEE"
                }
            }

            Item {
                width: parent.width - vw(160)
                height: parent.height
                AccountSetting {
                    objectName: "accountSetting"
                    anchors.fill: parent
                    visible: settingDlg.curTag === "account"
                    toolTip: comToolTip
                    onFinished: settingDlg.close()
                }
                CoursewareSetting {
                    objectName: "coursewareSetting"
                    anchors.fill: parent
                    visible: settingDlg.curTag === "courseware"
                }
            }
        }
    }

    ComToolTip {
        id: comToolTip
        objectName: "settingToolTip"
    }
}
