import QtQuick 2.15

// The teacher's teaching plans (resource type 8).
FileListPage {
    resourceType: 8
    viewName: "teachingPlan"
    isTeaching: true
    searchPlaceholder: qsTr("搜索我的教案")
    loadingText: qsTr("正在加载教案...")
    fileIcon: "qrc:/Nubra/images/teachingPlan.png"
    emptyHint: ""
}
