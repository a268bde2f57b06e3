import QtQuick 2.15
import QtQuick.Layouts 1.15
import GlobalModule 1.0

// One entry of the recycle bin, read from its row object. A click on the row
// makes it the only ticked row, a click on its box toggles it alone.
Item {
    id: row

    readonly property QtObject item: RecycleBinManager.recycleBinModel.get(index)
    readonly property bool folder: item !== null && item.isFolder === 1
    readonly property bool hovered: hover.hovered || restoreArea.containsMouse || moreArea.containsMouse

    objectName: "recycleRow_" + index
    height: page.vw(54)

    HoverHandler {
        id: hover
    }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: page.vw(16)
        anchors.rightMargin: page.vw(16)
        radius: page.vw(4)
        color: row.hovered ? "#F6F6F6" : "#FFFFFF"

        MouseArea {
            objectName: "rowArea"
            anchors.fill: parent
            onClicked: RecycleBinManager.signalCheckFile(index)
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.preferredWidth: page.vw(42)
                Layout.fillHeight: true

                Image {
                    objectName: "rowCheckBox"
                    x: page.vw(12)
                    anchors.verticalCenter: parent.verticalCenter
                    width: page.vw(14)
                    height: page.vw(14)
                    visible: row.hovered || (row.item !== null && row.item.checked)
                    source: row.item !== null && row.item.checked ? "qrc:/Nubra/images/qv_icon_checkbox_inner@2x.png"
                                                                   : "qrc:/Nubra/images/qv_icon_checkbox_input@2x.png"
                }

                MouseArea {
                    objectName: "checkCell"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: RecycleBinManager.multiCheckFile(index)
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: page.vw(242)
                Layout.fillHeight: true

                Image {
                    id: typeIcon
                    objectName: "rowIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: page.vw(20)
                    height: page.vw(24)
                    source: row.folder ? "qrc:/Nubra/images/qw_icon_1_file@2x.png"
                                       : "qrc:/Nubra/images/qw_icon_1_ppt@2x.png"
                }

                Text {
                    objectName: "rowName"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: typeIcon.right
                    anchors.leftMargin: page.vw(12)
                    anchors.right: parent.right
                    anchors.rightMargin: page.vw(12)
                    elide: Text.ElideRight
                    text: row.item !== null ? row.item.resourceName : ""
                    color: "#444444"
                    font.pixelSize: page.vw(14)
                }
            }

            Text {
                objectName: "rowDays"
                Layout.fillWidth: true
                Layout.minimumWidth: page.vw(120)
                Layout.maximumWidth: page.vw(320)
                text: row.item !== null ? qsTr("剩余") + row.item.remainingDays + qsTr("天") : ""
                color: row.item !== null && row.item.remainingDays <= 1 ? "#E94747" : "#888888"
                font.pixelSize: page.vw(12)
            }

            Text {
                objectName: "rowSize"
                Layout.fillWidth: true
                Layout.minimumWidth: page.vw(80)
                Layout.maximumWidth: page.vw(262)
                visible: !row.folder
                text: row.item !== null ? row.item.fileSizeDisplay : ""
                color: "#888888"
                font.pixelSize: page.vw(12)
            }

            Item {
                // Keeps the size column's place while a folder hides its size.
                visible: row.folder
                Layout.fillWidth: true
                Layout.minimumWidth: page.vw(80)
                Layout.maximumWidth: page.vw(262)
            }

            Row {
                Layout.preferredWidth: page.vw(218)
                Layout.alignment: Qt.AlignVCenter

                Item {
                    objectName: "restoreButton"
                    width: page.vw(72)
                    height: page.vw(24)

                    Text {
                        anchors.centerIn: parent
                        topPadding: page.vw(6)
                        bottomPadding: page.vw(6)
                        leftPadding: page.vw(8)
                        rightPadding: page.vw(8)
                        text: qsTr("恢复课件")
                        color: restoreArea.containsMouse ? "#1486FA" : "#444444"
                        font.pixelSize: page.vw(14)
                    }

                    MouseArea {
                        id: restoreArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: RecycleBinManager.restoreFile(index)
                    }
                }

                Rectangle {
                    id: moreButton
                    objectName: "moreButton"
                    width: page.vw(24)
                    height: page.vw(24)
                    radius: page.vw(4)
                    color: moreArea.containsMouse ? "#EEEEEE" : "#00000000"

                    Image {
                        anchors.centerIn: parent
                        width: page.vw(16)
                        height: page.vw(16)
                        source: moreArea.containsMouse ? "qrc:/Nubra/images/qw_icon_1_more1@2x.png"
                                                       : "qrc:/Nubra/images/qw_icon_1_more@2x.png"
                    }

                    MouseArea {
                        id: moreArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: rowMenu.open()
                    }

                    RecycleBinMenu {
                        id: rowMenu
                        objectName: "recycleMenu"
                        x: 0
                        y: page.vw(24)
                        onDeleteBtnClicked: RecycleBinManager.delFile(index)
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: page.vw(16) + page.vw(12)
        width: parent.width - 2 * x
        height: 1
        color: "#EEEEEE"
    }
}
