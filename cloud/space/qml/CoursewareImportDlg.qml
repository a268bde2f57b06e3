import QtQuick 2.15
import Qt.labs.platform 1.1 as Platform
import GlobalModule 1.0

// Chooses what to import: one courseware or PowerPoint file, or a folder.
// A successful import lists the folder on screen again.
DialogFrame {
    id: dialog

    property var fileManager
    property var tipDialog

    // The pickers' answers; only local files and folders are taken, and the
    // dialog closes once an import has started.
    function acceptFile(fileUrl) {
        const path = $utils.localFilePath(fileUrl)
        if (path === "")
            return
        CoursewareImportManager.importFileHandled(path)
        close()
    }

    function acceptFolder(folderUrl) {
        const path = $utils.localFilePath(folderUrl)
        if (path === "")
            return
        CoursewareImportManager.importFolderHandled(path)
        close()
    }

    width: page.vw(380)
    height: page.vw(300)
    closeIcon.source: "qrc:/Nubra/images/qw_icon_guanbi-1@2x.png"
    closeIcon.anchors.topMargin: (page.vw(42) - closeIcon.height) / 2

    Connections {
        target: CoursewareImportManager
        function onFinished() {
            dialog.fileManager.reSearch()
        }
    }

    Text {
        y: page.vw(42)
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("批量导入PPT/OXLF，自动生成云课件")
        color: "#666666"
        font.pixelSize: page.vw(16)
    }

    Row {
        y: page.vw(72)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: page.vw(6)

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("PPT课件建议使用“.pptx”格式")
            color: "#888888"
            font.pixelSize: page.vw(12)
        }

        Image {
            objectName: "importTipIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: page.vw(16)
            height: page.vw(16)
            source: "qrc:/Nubra/images/qv_icon_ykj_import__@2x.png"

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: dialog.tipDialog.show()
            }
        }
    }

    Image {
        y: page.vw(112)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(160)
        height: page.vw(104)
        source: "qrc:/Nubra/images/qv_icon_ykj_import@2x.png"
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: page.vw(40)

        Rectangle {
            width: parent.width
            height: 1
            color: "#EEEEEE"
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 1
            height: parent.height
            color: "#EEEEEE"
        }

        Text {
            objectName: "importFileButton"
            width: parent.width / 2
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("导入PPT/OXLF")
            color: "#1486FA"
            font.pixelSize: page.vw(14)

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: filePicker.open()
            }
        }

        Text {
            objectName: "importFolderButton"
            x: parent.width / 2
            width: parent.width / 2
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("以文件夹导入")
            color: "#666666"
            font.pixelSize: page.vw(14)

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: folderPicker.open()
            }
        }
    }

    Platform.FileDialog {
        id: filePicker
        title: qsTr("打开")
        modality: Qt.WindowModal
        fileMode: Platform.FileDialog.OpenFile
        nameFilters: [qsTr("幻灯片 (*.oxlf *.ppt *.pptx)"), qsTr("岚川幻灯片 (*.oxlf)"), qsTr("PPT文件 (*.ppt *.pptx)")]
        onAccepted: dialog.acceptFile(file)
    }

    Platform.FolderDialog {
        id: folderPicker
        title: qsTr("打开")
        modality: Qt.WindowModal
        onAccepted: dialog.acceptFolder(folder)
    }
}
