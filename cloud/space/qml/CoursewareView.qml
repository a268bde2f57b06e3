import QtQuick 2.15
import GlobalModule 1.0

// The teacher's courseware (resource type 3). The only view that lists again
// when a login hands over a token, opens courseware in the board and imports.
FileListPage {
    id: coursewareView

    resourceType: 3
    viewName: "courseware"
    isTeaching: false
    searchPlaceholder: qsTr("搜索我的课件")
    loadingText: qsTr("正在加载课件...")
    fileIcon: "qrc:/Nubra/images/courseware.png"
    emptyHint: qsTr("你可以到课件库添加课件")
    onImportRequested: coursewareImportDlg.show()
    onOpenRequested: coursewareDownloadDlg._show(item)

    Connections {
        target: $global
        function onTokenChanged() {
            if ($global.token !== "")
                manager.reSearch()
        }
    }

    Connections {
        target: CoursewareDownloadManager
        function onError(err) {
            coursewareView.showError(err)
        }
        function onDownloadCoursewareSuccess(filePath, resourceName) {
            $nubra.openCourseware(filePath, resourceName)
        }
    }

    CoursewareDownloadDlg {
        id: coursewareDownloadDlg
        objectName: "coursewareDownloadDlg"
    }

    CoursewareImportDlg {
        id: coursewareImportDlg
        objectName: "coursewareImportDlg"
        fileManager: coursewareView.manager
        tipDialog: coursewareImportTipDlg
    }

    CoursewareImportTipDlg {
        id: coursewareImportTipDlg
        objectName: "coursewareImportTipDlg"
    }
}
