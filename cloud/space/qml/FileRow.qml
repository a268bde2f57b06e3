import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// One row of the file list, read from its row object. A click on the row makes
// it the only checked row, a click on its box toggles it alone. Pending shared
// files offer only "接受" and "忽略".
Item {
    id: row

    property var manager
    property bool isTeaching: false
    property url fileIcon
    readonly property QtObject item: manager.fileModel.get(index)
    readonly property bool folder: item !== null && item.isFolder === 1
    readonly property bool pending: item !== null && item.auditStatus === 3
    readonly property bool hovered: hover.hovered

    signal deleteRequested(string name)
    signal fileNameClicked(var item)
    signal moveRequested()
    signal shareRequested(var item)
    signal downloadRequested(var item)

    objectName: "fileRow_" + index
    height: page.vw(54)

    function sizeText() {
        if (item === null || folder)
            return ""
        if (isTeaching && item.fileSizeName === "0.0B")
            return ""
        return item.fileSizeName
    }

    HoverHandler {
        id: hover
    }

    Rectangle {
        id: background
        anchors.fill: parent
        anchors.leftMargin: page.vw(16)
        anchors.rightMargin: page.vw(16)
        radius: page.vw(4)
        color: row.hovered ? "#F6F6F6" : "#FFFFFF"

        MouseArea {
            objectName: "rowArea"
            anchors.fill: parent
            onClicked: row.manager.signalCheckFile(index)
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.preferredWidth: page.vw(42)
                Layout.fillHeight: true

                CheckMark {
                    objectName: "rowCheckBox"
                    x: page.vw(12)
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.hovered || (row.item !== null && row.item.checked)
                    checkState: row.item !== null && row.item.checked ? Qt.Checked : Qt.Unchecked
                    onClicked: row.manager.multiCheckFile(index)
                }
            }

            Item {
                id: nameCell
                Layout.fillWidth: true
                Layout.minimumWidth: page.vw(242)
                Layout.fillHeight: true

                Image {
                    id: typeIcon
                    anchors.verticalCenter: parent.verticalCenter
                    width: page.vw(20)
                    height: page.vw(24)
                    source: row.folder ? "qrc:/Nubra/images/folder.png" : row.fileIcon
                }

                Text {
                    id: nameText
                    objectName: "rowName"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: typeIcon.right
                    anchors.leftMargin: page.vw(12)
                    width: Math.min(implicitWidth, nameCell.width - x - page.vw(12))
                    elide: Text.ElideRight
                    text: row.item !== null ? row.item.resourceName : ""
                    color: "#444444"
                    font.pixelSize: page.vw(14)

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            if (row.folder)
                                row.manager.appendPath(row.item.id, row.item.resourceName)
                            else
                                row.fileNameClicked(row.item)
                        }
                    }
                }

                RenameEditor {
                    id: renameEditor
                    objectName: "renameEditor"
                    x: nameText.x
                    y: (nameCell.height - height) / 2
                    onCommitted: row.manager.updateFileName(index, text)
                }
            }

            Text {
                objectName: "rowTime"
                Layout.fillWidth: true
                Layout.minimumWidth: page.vw(120)
                Layout.maximumWidth: page.vw(320)
                text: row.item !== null ? row.item.updateTime : ""
                color: "#888888"
                font.pixelSize: page.vw(12)
                elide: Text.ElideRight
            }

            Text {
                objectName: "rowSize"
                Layout.fillWidth: true
                Layout.minimumWidth: page.vw(80)
                Layout.maximumWidth: page.vw(262)
                text: row.sizeText()
                color: "#888888"
                font.pixelSize: page.vw(12)
            }

            Row {
                objectName: "rowOperations"
                Layout.preferredWidth: page.vw(218)
                Layout.alignment: Qt.AlignVCenter

                DownloadControl {
                    objectName: "downloadButton"
                    visible: !row.folder && !row.pending
                    downloadState: row.item !== null ? row.item.downloadState : "normal"
                    progress: row.item !== null ? row.item.downloadProgress : 0
                    onClicked: row.downloadRequested(row.item)
                }

                RowTextButton {
                    objectName: "shareButton"
                    visible: !row.pending
                    text: qsTr("分享")
                    onClicked: row.shareRequested(row.item)
                }

                Image {
                    id: moreIcon
                    objectName: "moreButton"
                    visible: !row.pending
                    width: page.vw(24)
                    height: page.vw(24)
                    source: moreArea.containsMouse ? "qrc:/Nubra/images/moreHover.png" : "qrc:/Nubra/images/more.png"

                    MouseArea {
                        id: moreArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: rowMenu.open()
                    }

                    CommonMenu {
                        id: rowMenu
                        objectName: "rowMenu"
                        y: moreIcon.height
                        newCopyBtnVisible: !row.folder
                        onRenameBtnClicked: row.manager.renameFile(index)
                        onMoveBtnClicked: row.moveRequested()
                        onNewCopyBtnClicked: row.manager.newCopy(index)
                        onDeleteBtnClicked: row.deleteRequested(row.item.resourceName)
                    }
                }

                RowTextButton {
                    objectName: "acceptButton"
                    visible: row.pending
                    text: qsTr("接受")
                    textColor: "#1486FA"
                    hoverable: false
                    onClicked: row.manager.acceptFile(index)
                }

                RowTextButton {
                    objectName: "rejectButton"
                    visible: row.pending
                    text: qsTr("忽略")
                    textColor: "#888888"
                    hoverable: false
                    onClicked: row.manager.rejectFile(index)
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

    Connections {
        target: row.item
        function onRenamingChanged() {
            if (row.item.renaming)
                renameEditor.openWith(row.item.resourceName)
        }
    }

    Component.onCompleted: {
        if (item !== null && item.renaming)
            renameEditor.openWith(item.resourceName)
    }
}
