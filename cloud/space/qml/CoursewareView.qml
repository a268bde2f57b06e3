import QtQuick 2.15

// The teacher's courseware (resource type 3). The only view that lists again
// when a login hands over a token.
FileListPage {
    resourceType: 3
    viewName: "courseware"
    isTeaching: false
    searchPlaceholder: qsTr("搜索我的课件")
    loadingText: qsTr("正在加载课件...")
    fileIcon: "qrc:/Nubra/images/courseware.png"
    emptyHint: qsTr("你可以到课件库添加课件")

    Connections {
        target: $global
        function onTokenChanged() {
            if ($global.token !== "")
                manager.reSearch()
        }
    }
}
