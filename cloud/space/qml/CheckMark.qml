import QtQuick 2.15

// A 14 x 14 check box: empty, partly or fully checked.
Image {
    id: box

    property int checkState: Qt.Unchecked

    signal clicked()

    width: page.vw(14)
    height: page.vw(14)
    source: checkState === Qt.Checked ? "qrc:/Nubra/images/checkboxChecked.png"
          : checkState === Qt.PartiallyChecked ? "qrc:/Nubra/images/checkboxPartial.png"
          : "qrc:/Nubra/images/checkboxEmpty.png"

    MouseArea {
        anchors.fill: parent
        anchors.margins: -page.vw(4)
        cursorShape: Qt.PointingHandCursor
        onClicked: box.clicked()
    }
}
