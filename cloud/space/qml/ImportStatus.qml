import QtQuick 2.15
import GlobalModule 1.0

// The imports' state on the courseware tool bar: running with the counts, or
// the outcome once every row has ended. A click shows the transfer list.
Item {
    id: status

    readonly property int total: CoursewareImportManager.totalCount
    readonly property int finished: CoursewareImportManager.finishedCount
    readonly property int failed: CoursewareImportManager.errorCount
    readonly property bool running: finished + failed < total

    function statusText() {
        if (running)
            return qsTr("正在导入课件") + "（" + finished + "/" + total + "）"
        if (finished > 0)
            return qsTr("导入课件") + ", " + qsTr("成功") + finished + qsTr("项") + ", " + qsTr("失败") + failed
                    + qsTr("项")
        return qsTr("导入课件失败")
    }

    visible: total > 0
    implicitWidth: content.implicitWidth
    implicitHeight: page.vw(28)

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        spacing: page.vw(6)

        RotatingIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: status.running
            running: status.running
            width: page.vw(16)
            height: page.vw(16)
            source: "qrc:/Nubra/images/qv_icon_bk_progressbar@2x.png"
        }

        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: !status.running
            width: page.vw(16)
            height: page.vw(16)
            source: status.finished > 0 ? "qrc:/Nubra/images/qv_icon_bk_success@2x.png"
                                        : "qrc:/Nubra/images/qv_icon_bk_fail@2x.png"
        }

        Text {
            objectName: "importStatusText"
            anchors.verticalCenter: parent.verticalCenter
            text: status.statusText()
            color: "#666666"
            font.pixelSize: page.vw(14)
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: detail.open()
    }

    CoursewareImportDetailDlg {
        id: detail
        objectName: "importDetail"
        y: status.height + page.vw(10)
    }
}
