import QtQuick 2.15
import QtQuick.Layouts 1.15

// The search field of a list view: every edit writes the manager's search
// text; Return or the search icon lists again, the clear icon empties the
// text and lists again.
Rectangle {
    id: box

    property var manager
    property string placeholder

    radius: page.vw(4)
    border.width: 1
    border.color: "#EEEEEE"

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredWidth: page.vw(34)
            Layout.fillHeight: true

            Image {
                anchors.centerIn: parent
                width: page.vw(16)
                height: page.vw(16)
                source: "qrc:/Nubra/images/search.png"
            }

            MouseArea {
                objectName: "searchIcon"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: box.manager.reSearch()
            }
        }

        TextInput {
            id: field
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            clip: true
            font.pixelSize: page.vw(14)
            color: "#444444"
            selectByMouse: true
            text: box.manager ? box.manager.searchText : ""
            onTextEdited: box.manager.searchText = text
            onAccepted: box.manager.reSearch()

            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: field.text === ""
                text: box.placeholder
                color: "#AAAAAA"
                font.pixelSize: page.vw(14)
            }
        }

        Image {
            objectName: "searchClear"
            visible: field.text !== ""
            Layout.rightMargin: page.vw(10)
            Layout.preferredWidth: page.vw(16)
            Layout.preferredHeight: page.vw(16)
            source: "qrc:/Nubra/images/clear.png"

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    box.manager.searchText = ""
                    box.manager.reSearch()
                }
            }
        }
    }
}
