import QtQuick 2.15
import Qt.labs.platform 1.1 as Platform

// The save-as flow of a list: the platform's save dialog, opened for one row
// at a time. Accepting saves that row's file to the chosen local file;
// cancelling leaves nothing pending for a later opening.
Item {
    id: saveAs

    property var manager
    // The row the open dialog serves, -1 while none.
    property int rowIndex: -1

    // The name offered: the row's name, with "/" (which would name a folder)
    // replaced.
    function proposedName(resourceName) {
        return resourceName.replace(/\//g, "_")
    }

    function _show(index, item) {
        rowIndex = index
        dialog.open()
        // Named once the dialog is up: before its first opening the dialog
        // has no window yet, and a name given then is dropped.
        dialog.currentFile = dialog.folder + "/" + encodeURIComponent(proposedName(item.resourceName))
    }

    // The dialog's answer; only a local file is taken.
    function accept(fileUrl) {
        const index = rowIndex
        rowIndex = -1
        dialog.close()
        const path = $utils.localFilePath(fileUrl)
        if (index >= 0 && path !== "")
            manager.downloadFile(index, path)
    }

    function reject() {
        rowIndex = -1
        dialog.close()
    }

    Platform.FileDialog {
        id: dialog
        title: qsTr("另存为")
        fileMode: Platform.FileDialog.SaveFile
        nameFilters: [qsTr("所有文件 (*.*)")]
        defaultSuffix: "oxlf"
        folder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.DocumentsLocation)
        onAccepted: saveAs.accept(file)
        onRejected: saveAs.reject()
    }
}
