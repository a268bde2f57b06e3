import QtQuick 2.15
import QtQuick.Layouts 1.15
import GlobalModule 1.0
import "Formats.js" as Formats

// The dialog of a courseware opening: shown exactly while the file is being
// downloaded into the cache, with the progress, sizes, speed and remaining
// time. Closing it cancels the transfer.
DialogFrame {
    id: dialog

    readonly property var manager: CoursewareDownloadManager
    // The name of the row being opened, kept while the dialog shows.
    property string resourceName

    function _show(row) {
        resourceName = row.resourceName
        manager.fileModelItem = row
        manager.downloadCourseware()
    }

    width: page.vw(394)
    height: page.vw(178)
    card.radius: page.vw(8)
    card.gradient: Gradient {
        GradientStop { position: 0; color: "#EEF6FF" }
        GradientStop { position: 0.86; color: "#FFFFFF" }
    }
    closeIcon.source: "qrc:/Nubra/images/qw_icon_1_close1@2x.png"
    closeIcon.anchors.topMargin: page.vw(14)
    closeIcon.anchors.rightMargin: page.vw(14)
    onCloseClicked: manager.cancelCourseware()

    Connections {
        target: dialog.manager
        function onDownloadingChanged() {
            if (dialog.manager.downloading) {
                dialog.show()
                dialog.raise()
            } else {
                dialog.close()
            }
        }
    }

    Column {
        width: page.vw(326)
        y: page.vw(44)
        anchors.horizontalCenter: parent.horizontalCenter

        Row {
            objectName: "downloadTitle"

            Text {
                text: qsTr("正在下载") + "“"
                color: "#1486FA"
                font.pixelSize: page.vw(14)
                font.bold: true
            }

            Text {
                objectName: "downloadName"
                width: Math.min(implicitWidth, page.vw(180))
                elide: Text.ElideRight
                text: dialog.resourceName
                color: "#1486FA"
                font.pixelSize: page.vw(14)
                font.bold: true
            }

            Text {
                objectName: "downloadPercent"
                text: "”" + Math.floor(dialog.manager.downloadProgress) + "%"
                color: "#1486FA"
                font.pixelSize: page.vw(14)
                font.bold: true
            }
        }

        Item {
            width: 1
            height: page.vw(4)
        }

        Rectangle {
            objectName: "downloadBar"
            width: page.vw(326)
            height: page.vw(12)
            radius: page.vw(6)
            color: "#D3E4FE"

            Rectangle {
                objectName: "downloadBarFill"
                width: parent.width * Math.max(0, Math.min(dialog.manager.downloadProgress, 100)) / 100
                height: parent.height
                radius: page.vw(6)
                color: "#1486FA"
            }
        }

        Item {
            width: 1
            height: page.vw(16)
        }

        RowLayout {
            width: page.vw(326)
            spacing: page.vw(10)

            Text {
                objectName: "downloadSizes"
                Layout.fillWidth: true
                text: Formats.sizeText(dialog.manager.received) + "/" + Formats.sizeText(dialog.manager.total)
                color: "#888888"
                font.pixelSize: page.vw(12)
            }

            Text {
                objectName: "downloadSpeed"
                text: Formats.sizeText(dialog.manager.speed) + "/S"
                color: "#888888"
                font.pixelSize: page.vw(12)
            }

            Text {
                objectName: "downloadRemaining"
                text: qsTr("剩余约") + Formats.remainingText(dialog.manager.remainingTime)
                color: "#888888"
                font.pixelSize: page.vw(12)
            }
        }
    }
}
