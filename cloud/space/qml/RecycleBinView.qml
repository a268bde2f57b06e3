import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import GlobalModule 1.0

// The recycle bin: the deleted entries page by page, restored or deleted for
// good one at a time or as a selection. Lists page 1 again whenever it shows.
Rectangle {
    id: view

    // Rows ticked, and the tick-all state, recounted at most once per
    // event-loop turn however many rows changed.
    property int checkedCount: 0
    property int allChecked: Qt.Unchecked
    // The model's row count, followed from its own signals: a hidden list
    // view does not report changes of its count.
    property int rowTotal: 0
    readonly property var model: RecycleBinManager.recycleBinModel

    signal viewChanged(string view)

    function recount() {
        const rows = model.count()
        let ticked = 0
        for (let i = 0; i < rows; ++i) {
            if (model.get(i).checked)
                ++ticked
        }
        checkedCount = ticked
        allChecked = ticked === 0 ? Qt.Unchecked : (ticked === rows ? Qt.Checked : Qt.PartiallyChecked)
        rowTotal = rows
    }

    color: "#FFFFFF"
    onVisibleChanged: if (visible) RecycleBinManager.reSearch()

    Connections {
        target: view.model
        function onDataChanged() { Qt.callLater(view.recount) }
        function onRowsInserted() { Qt.callLater(view.recount) }
        function onRowsRemoved() { Qt.callLater(view.recount) }
    }

    Connections {
        target: RecycleBinManager
        function onError(err) {
            commonToolTip._show(err.code === undefined ? "" : String(err.code))
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: page.vw(40)

            Item {
                objectName: "backLink"
                x: page.vw(16)
                width: backRow.width
                height: parent.height

                Row {
                    id: backRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: page.vw(4)

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.vw(14)
                        height: page.vw(14)
                        source: "qrc:/Nubra/images/qv_icon_ms_left@2x.png"
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("返回云课件")
                        color: "#666666"
                        font.pixelSize: page.vw(12)
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: view.viewChanged("courseware")
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: page.vw(56)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: page.vw(30)
                anchors.rightMargin: page.vw(30)
                spacing: page.vw(8)

                Text {
                    id: title
                    text: qsTr("回收站")
                    color: "#222222"
                    font.pixelSize: page.vw(16)
                    font.bold: true
                }

                Text {
                    Layout.alignment: Qt.AlignBaseline
                    text: qsTr("课件保留30天后将会被永久删除")
                    color: "#888888"
                    font.pixelSize: page.vw(12)
                }

                Item {
                    Layout.fillWidth: true
                }

                Row {
                    objectName: "batchBar"
                    visible: view.checkedCount > 1
                    Layout.leftMargin: page.vw(10)
                    spacing: page.vw(10)

                    OutlinedButton {
                        objectName: "batchCancelButton"
                        text: qsTr("取消")
                        onClicked: RecycleBinManager.clearCheckedFile()
                    }

                    OutlinedButton {
                        objectName: "batchRestoreButton"
                        text: qsTr("恢复课件")
                        onClicked: RecycleBinManager.batchRestoreFile()
                    }

                    OutlinedButton {
                        objectName: "batchDeleteButton"
                        textColor: "#E94747"
                        text: qsTr("永久删除")
                        onClicked: RecycleBinManager.batchDelFile()
                    }
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "#EEEEEE"
            }
        }

        Item {
            objectName: "loadingLine"
            visible: RecycleBinManager.loading
            Layout.fillWidth: true
            Layout.preferredHeight: page.vw(48)

            Row {
                anchors.centerIn: parent
                spacing: page.vw(6)

                RotatingIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: page.vw(14)
                    height: page.vw(14)
                    source: "qrc:/Nubra/images/qw_icon_1_loading@2x.png"
                    running: RecycleBinManager.loading
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("正在加载回收站...")
                    color: "#444444"
                    font.pixelSize: page.vw(14)
                }
            }
        }

        Item {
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

                    Image {
                        objectName: "tickAllBox"
                        x: page.vw(12)
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.vw(14)
                        height: page.vw(14)
                        visible: view.allChecked !== Qt.Unchecked
                        source: view.allChecked === Qt.Checked ? "qrc:/Nubra/images/qv_icon_checkbox_inner@2x.png"
                                                               : "qrc:/Nubra/images/qv_icon_checkbox_inner2@2x.png"

                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -page.vw(4)
                            cursorShape: Qt.PointingHandCursor
                            onClicked: RecycleBinManager.allCheckFile()
                        }
                    }
                }

                HeaderText {
                    text: qsTr("课件名")
                    Layout.fillWidth: true
                    Layout.minimumWidth: page.vw(242)
                }

                HeaderText {
                    text: qsTr("剩余天数")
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
            objectName: "recycleRows"
            visible: RecycleBinManager.loading || view.rowTotal > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: view.model
            ScrollBar.vertical: ScrollBar {}

            onAtYEndChanged: {
                if (atYEnd && height > 0)
                    RecycleBinManager.search()
            }

            delegate: RecycleBinRow {
                width: rows.width
            }
        }

        Item {
            objectName: "emptyState"
            visible: !RecycleBinManager.loading && view.rowTotal === 0
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                anchors.centerIn: parent
                spacing: page.vw(20)

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: page.vw(204)
                    height: page.vw(160)
                    source: "qrc:/Nubra/images/4@2x.png"
                }

                Text {
                    objectName: "emptyTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("暂无内容")
                    color: "#888888"
                    font.pixelSize: page.vw(14)
                }
            }
        }
    }
}
