import QtQuick 2.15

// The download control of a file row, following the row's save-as: "下载"
// (clickable), "下载" with the percentage while the file comes, then "下载成功"
// or "下载失败" with an icon until the row returns to "normal".
Item {
    id: control

    property string downloadState: "normal"
    property int progress: 0

    signal clicked()

    width: page.vw(72)
    height: page.vw(24)

    RowTextButton {
        objectName: "downloadText"
        anchors.fill: parent
        visible: control.downloadState === "normal" || control.downloadState === "downloading"
        hoverable: control.downloadState === "normal"
        text: control.downloadState === "downloading" ? qsTr("下载") + control.progress + "%" : qsTr("下载")
        onClicked: {
            if (control.downloadState === "normal")
                control.clicked()
        }
    }

    Row {
        objectName: "downloadOutcome"
        visible: control.downloadState === "success" || control.downloadState === "error"
        x: page.vw(18)
        anchors.verticalCenter: parent.verticalCenter
        spacing: page.vw(4)

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: page.vw(14)
            height: page.vw(14)
            source: control.downloadState === "success" ? "qrc:/Nubra/images/qv_icon_bk_success@2x.png"
                                                 : "qrc:/Nubra/images/qv_icon_bk_fail@2x.png"
        }

        Text {
            objectName: "downloadOutcomeText"
            anchors.verticalCenter: parent.verticalCenter
            text: control.downloadState === "success" ? qsTr("下载成功") : qsTr("下载失败")
            color: "#444444"
            font.pixelSize: page.vw(14)
        }
    }
}
