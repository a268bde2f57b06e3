import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The file list of a view: loading line, header with the select-all box, the
// paged rows, and the empty state.
Item {
    id: list

    property var manager
    property int allChecked: Qt.Unchecked
    property bool isTeaching: false
    property string loadingText
    property url fileIcon
    property string emptyHint

    signal deleteRequested(int index, string name)
    signal fileNameClicked(int index, var item)
    signal moveRequested(int index)
    signal shareRequested(int index, var item)
    signal downloadRequested(int index, var item)

    // The model's row count, followed from its own signals: a hidden list
    // view does not report changes of its count.
    property int rowTotal: 0

    Connections {
        target: list.manager.fileModel
        function onRowsInserted() { list.rowTotal = list.manager.fileModel.count() }
        function onRowsRemoved() { list.rowTotal = list.manager.fileModel.count() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            objectName: "loadingLine"
            visible: list.manager.loading
            Layout.fillWidth: true
            Layout.preferredHeight: page.vw(48)

            Row {
                anchors.centerIn: parent
                spacing: page.vw(8)

                RotatingIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: page.vw(14)
                    height: page.vw(14)
                    source: "qrc:/Nubra/images/loading.png"
                    running: list.manager.loading
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: list.loadingText
                    color: "#444444"
                    font.pixelSize: page.vw(14)
                }
            }
        }

        Item {
            objectName: "listHeader"
            Layout.fillWidth: true
            Layout.leftMargin: page.vw(16)
            Layout.rightMargin: page.vw(16)
            Layout.preferredHeight: page.vw(40)

            RowLayout {
                anchors.fill: parent
                spacing: 0

                Item {
                    Layout.preferredWidth: page.vw(42)
                    Layout.fillHeight: true

                    CheckMark {
                        objectName: "selectAllBox"
                        x: page.vw(12)
                        anchors.verticalCenter: parent.verticalCenter
                        visible: list.allChecked !== Qt.Unchecked
                        checkState: list.allChecked
                        onClicked: list.manager.allCheckFile()
                    }
                }

                HeaderText {
                    text: qsTr("课件名")
                    Layout.fillWidth: true
                    Layout.minimumWidth: page.vw(242)
                }

                HeaderText {
                    text: qsTr("更新时间")
                    Layout.fillWidth: true
                    Layout.minimumWidth: page.vw(120)
                    Layout.maximumWidth: page.vw(320)
                }

                HeaderText {
                    text: qsTr("大小")
                    Layout.fillWidth: true
                    Layout.minimumWidth: page.vw(80)
                    Layout.maximumWidth: page.vw(262)
                }

                HeaderText {
                    text: qsTr("操作")
                    Layout.preferredWidth: page.vw(218)
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                x: page.vw(12)
                width: parent.width - 2 * page.vw(12)
                height: 1
                color: "#EEEEEE"
            }
        }

        ListView {
            id: rows
            objectName: "rows"
            visible: list.manager.loading || list.rowTotal > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: list.manager.fileModel
            ScrollBar.vertical: ScrollBar {}

            onAtYEndChanged: {
                if (atYEnd && height > 0)
                    list.manager.search()
            }

            delegate: FileRow {
                width: rows.width
                manager: list.manager
                isTeaching: list.isTeaching
                fileIcon: list.fileIcon
                onDeleteRequested: list.deleteRequested(index, name)
                onFileNameClicked: list.fileNameClicked(index, item)
                onMoveRequested: list.moveRequested(index)
                onShareRequested: list.shareRequested(index, item)
                onDownloadRequested: list.downloadRequested(index, item)
            }
        }

        Item {
            objectName: "emptyState"
            visible: !list.manager.loading && list.rowTotal === 0
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                anchors.centerIn: parent
                spacing: page.vw(8)

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: page.vw(204)
                    height: page.vw(160)
                    source: "qrc:/Nubra/images/empty.png"
                }

                Item {
                    width: 1
                    height: page.vw(12)
                }

                Text {
                    objectName: "emptyTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("暂无内容")
                    color: "#888888"
                    font.pixelSize: page.vw(14)
                }

                Text {
                    objectName: "emptyHint"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: list.emptyHint !== ""
                    text: list.emptyHint
                    color: "#888888"
                    font.pixelSize: page.vw(14)
                }
            }
        }
    }
}
