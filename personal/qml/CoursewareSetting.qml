import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15
import GlobalModule 1.0

// The courseware pane: the synchronisation interval and the local cache.
Item {
    id: pane
    property var syncList: CoursewareSettingManager.syncList
    property var curSync: CoursewareSettingManager.curSync
    property real cacheSize: CoursewareSettingManager.cacheSize

    Column {
        width: parent.width
        Text {
            x: vw(24)
            topPadding: vw(20)
            text: qsTr("自动同步频率：")
            font.pixelSize: vw(12)
            color: "#444444"
        }
        Item { width: 1; height: vw(10) }
        Row {
            x: vw(24)
            spacing: vw(10)
            SelectField {
                id: syncField
                objectName: "syncField"
                text: pane.curSync.text === undefined ? "" : pane.curSync.text
                onClicked: syncChoices.openBelow(syncField)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("同步一次")
                font.pixelSize: vw(12)
                color: "#444444"
            }
        }
        Item { width: 1; height: vw(20) }
        Row {
            x: vw(24)
            spacing: vw(4)
            Text {
                text: qsTr("缓存课件：")
                font.pixelSize: vw(12)
                color: "#444444"
            }
            Image {
                id: infoIcon
                objectName: "cacheInfoIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: vw(14)
                height: vw(14)
                source: "qrc:/Selvik/images/yiwen@2x.png"
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: cacheTip.open()
                    onExited: cacheTip.close()
                    onClicked: cacheTip.open()
                }
                Popup {
                    id: cacheTip
                    objectName: "cacheTip"
                    y: infoIcon.height + vw(2)
                    width: vw(315)
                    height: vw(68)
                    leftPadding: vw(16)
                    rightPadding: vw(16)
                    topPadding: 0
                    bottomPadding: 0
                    closePolicy: Popup.NoAutoClose
                    background: Item {
                        Rectangle {
                            id: tipBackground
                            anchors.fill: parent
                            color: "#FFFFFF"
                            visible: false
                        }
                        DropShadow {
                            anchors.fill: tipBackground
                            source: tipBackground
                            transparentBorder: true
                            radius: vw(4)
                            samples: vw(8)
                            color: "#33000000"
                        }
                    }
                    contentItem: Text {
                        text: qsTr("清除缓存在本地的课件及元素，释放磁盘空间， 不会影响云端课件及元素")
                        wrapMode: Text.Wrap
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: vw(14)
                        color: "#666666"
                    }
                }
            }
        }
        Item { width: 1; height: vw(10) }
        Row {
            x: vw(24)
            spacing: vw(10)
            Rectangle {
                objectName: "clearCache"
                width: vw(66)
                height: vw(26)
                color: "#F4F4F5"
                radius: vw(2)
                border.width: 1
                border.color: "#DDDDDD"
                Text {
                    anchors.centerIn: parent
                    text: qsTr("清理缓存")
                    font.pixelSize: vw(12)
                    color: "#888888"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: CoursewareSettingManager.clearCache()
                }
            }
            Text {
                objectName: "cacheSizeText"
                anchors.verticalCenter: parent.verticalCenter
                text: Math.ceil(pane.cacheSize / 1024 / 1024) + "MB"
                font.pixelSize: vw(12)
                color: "#444444"
            }
        }
    }

    ChoiceList {
        id: syncChoices
        objectName: "syncChoices"
        model: pane.syncList
        textRole: "text"
        isCurrent: function (entry) {
            return entry.syncTime === pane.curSync.syncTime
        }
        onPicked: {
            CoursewareSettingManager.curSync = entry
            CoursewareSettingManager.updateSyncTime()
        }
    }
}
