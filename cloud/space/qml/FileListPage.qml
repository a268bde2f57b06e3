import QtQuick 2.15
import QtQuick.Layouts 1.15
import GlobalModule 1.0

// One list view of the cloud space: tool bar, tab strip, breadcrumb trail and
// the file list of its own FileManager. The courseware and teaching-plan views
// are this page with their own texts.
Rectangle {
    id: view

    property int resourceType: 3
    property string viewName: "courseware"
    property bool isTeaching: false
    property string searchPlaceholder
    property string loadingText
    property url fileIcon
    property string emptyHint
    readonly property FileManager manager: fileManager

    // Rows checked, and the select-all state, recounted at most once per
    // event-loop turn however many rows changed.
    property int checkedCount: 0
    property int allChecked: Qt.Unchecked

    signal viewChanged(string view)
    signal importRequested()
    signal openRequested(var item)

    function recount() {
        const model = fileManager.fileModel
        const rows = model.count()
        let checked = 0
        for (let i = 0; i < rows; ++i) {
            if (model.get(i).checked)
                ++checked
        }
        checkedCount = checked
        allChecked = checked === 0 ? Qt.Unchecked : (checked === rows ? Qt.Checked : Qt.PartiallyChecked)
    }

    // Where a row object stands now, -1 once it has left the list: a dialog
    // answered later acts on the row it was opened for, never on another one
    // that took its place.
    function rowIndexOf(item) {
        const model = fileManager.fileModel
        for (let i = 0; i < model.count(); ++i) {
            if (model.get(i) === item)
                return i
        }
        return -1
    }

    function moveRow(item, parentId) {
        const index = rowIndexOf(item)
        if (index >= 0)
            fileManager.moveFile(index, parentId)
    }

    function showError(err) {
        commonToolTip._show(err.code === undefined ? "" : String(err.code))
    }

    color: "#FFFFFF"
    onVisibleChanged: if (visible) fileManager.reSearch()

    FileManager {
        id: fileManager
        resourceType: view.resourceType
        onError: view.showError(err)
    }

    Connections {
        target: fileManager.fileModel
        function onDataChanged() { Qt.callLater(view.recount) }
        function onRowsInserted() { Qt.callLater(view.recount) }
        function onRowsRemoved() { Qt.callLater(view.recount) }
    }

    CommonDeleteDlg {
        id: commonDeleteDlg
        objectName: "commonDeleteDlg"
    }

    SaveAsDialog {
        id: saveAsDialog
        objectName: "saveAsDialog"
        manager: fileManager
    }

    FileShareManager {
        id: fileShareManager
        onError: view.showError(err)
    }

    CommonDirTreeDlg {
        id: commonDirTreeDlg
        objectName: "commonDirTreeDlg"
        resourceType: view.resourceType
    }

    CommonShareDlg {
        id: commonShareDlg
        objectName: "commonShareDlg"
        manager: fileShareManager
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ViewToolBar {
            objectName: "toolBar"
            Layout.topMargin: page.vw(20)
            Layout.fillWidth: true
            Layout.preferredHeight: page.vw(34)
            manager: fileManager
            courseware: !view.isTeaching
            searchPlaceholder: view.searchPlaceholder
            checkedCount: view.checkedCount
            onImportClicked: view.importRequested()
            onRecycleBinClicked: view.viewChanged("recycleBin")
            onBatchMoveClicked: commonDirTreeDlg._show(function(parentId) { fileManager.batchMoveFile(parentId) },
                                                       function() {})
            onBatchDeleteClicked: commonDeleteDlg._show(qsTr("这") + view.checkedCount + qsTr("个课件"),
                                                        function() { fileManager.batchDelFile() },
                                                        function() {}, view.isTeaching)
        }

        TabStrip {
            objectName: "tabStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: page.vw(56)
            current: view.viewName
            onTabClicked: view.viewChanged(name)
        }

        Breadcrumb {
            objectName: "breadcrumb"
            Layout.preferredWidth: view.width - 2 * page.vw(30)
            Layout.preferredHeight: page.vw(40)
            Layout.alignment: Qt.AlignHCenter
            // The root entry arrives with the resource type, without a
            // change of the trail: follow both.
            dirList: fileManager.resourceType, fileManager.dirList
            onEntryClicked: fileManager.multiBackPath(id)
        }

        FileList {
            objectName: "fileList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            manager: fileManager
            allChecked: view.allChecked
            isTeaching: view.isTeaching
            loadingText: view.loadingText
            fileIcon: view.fileIcon
            emptyHint: view.emptyHint
            onMoveRequested: {
                const item = fileManager.fileModel.get(index)
                commonDirTreeDlg._show(function(parentId) { view.moveRow(item, parentId) }, function() {})
            }
            onShareRequested: commonShareDlg._show(item)
            onDeleteRequested: commonDeleteDlg._show(name, function() { fileManager.delFile(index) },
                                                     function() {}, view.isTeaching)
            onFileNameClicked: {
                if (view.isTeaching)
                    $nubra.openTeachingPlan()
                else
                    view.openRequested(item)
            }
            onDownloadRequested: saveAsDialog._show(index, item)
        }
    }
}
