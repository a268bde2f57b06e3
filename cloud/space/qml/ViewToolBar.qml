import QtQuick 2.15
import QtQuick.Layouts 1.15

// The tool bar of a list view: search, refresh, new folder, the recycle bin
// (courseware), and at the right either the import button (courseware) or,
// while two or more rows are checked, the batch buttons.
Item {
    id: bar

    property var manager
    property bool courseware: true
    property string searchPlaceholder
    property int checkedCount: 0

    signal recycleBinClicked()
    signal importClicked()
    signal batchMoveClicked()
    signal batchDeleteClicked()

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SearchBox {
            objectName: "searchBox"
            Layout.leftMargin: page.vw(30)
            Layout.preferredWidth: page.vw(260)
            Layout.preferredHeight: page.vw(34)
            manager: bar.manager
            placeholder: bar.searchPlaceholder
        }

        ToolBarButton {
            objectName: "refreshButton"
            Layout.leftMargin: page.vw(20)
            Layout.preferredWidth: page.vw(70)
            Layout.preferredHeight: page.vw(28)
            icon: "qrc:/Nubra/images/refresh.png"
            text: qsTr("刷新")
            onClicked: bar.manager.reSearch()
        }

        ToolBarButton {
            objectName: "newDirButton"
            Layout.leftMargin: page.vw(20)
            Layout.preferredWidth: page.vw(98)
            Layout.preferredHeight: page.vw(28)
            icon: "qrc:/Nubra/images/newFolder.png"
            text: qsTr("新建分组")
            onClicked: bar.manager.newDir()
        }

        Rectangle {
            visible: bar.courseware
            Layout.leftMargin: page.vw(10)
            Layout.preferredWidth: page.vw(1)
            Layout.preferredHeight: page.vw(16)
            color: "#DDDDDD"
        }

        ToolBarButton {
            objectName: "recycleBinButton"
            visible: bar.courseware
            Layout.leftMargin: page.vw(10)
            Layout.preferredWidth: page.vw(85)
            Layout.preferredHeight: page.vw(28)
            icon: "qrc:/Nubra/images/recycleBin.png"
            text: qsTr("回收站")
            onClicked: bar.recycleBinClicked()
        }

        Rectangle {
            visible: importStatus.visible
            Layout.leftMargin: page.vw(10)
            Layout.preferredWidth: page.vw(1)
            Layout.preferredHeight: page.vw(16)
            color: "#DDDDDD"
        }

        ImportStatus {
            id: importStatus
            objectName: "importStatus"
            visible: bar.courseware && total > 0
            Layout.leftMargin: page.vw(10)
        }

        Item {
            Layout.fillWidth: true
        }

        Row {
            Layout.rightMargin: page.vw(30)
            spacing: page.vw(10)

            FilledButton {
                objectName: "importButton"
                visible: bar.courseware && bar.checkedCount <= 1
                width: page.vw(98)
                height: page.vw(34)
                text: qsTr("导入课件")
                onClicked: bar.importClicked()
            }

            OutlinedButton {
                objectName: "batchCancelButton"
                visible: bar.checkedCount > 1
                text: qsTr("取消")
                onClicked: bar.manager.clearCheckedFile()
            }

            OutlinedButton {
                objectName: "batchMoveButton"
                visible: bar.checkedCount > 1
                text: qsTr("移动到")
                onClicked: bar.batchMoveClicked()
            }

            OutlinedButton {
                objectName: "batchDeleteButton"
                visible: bar.checkedCount > 1
                textColor: "#E94747"
                text: qsTr("删除")
                onClicked: bar.batchDeleteClicked()
            }
        }
    }
}
