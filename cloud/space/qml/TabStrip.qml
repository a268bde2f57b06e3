import QtQuick 2.15

// The "课件" / "教案" tabs: the own view's tab is bold with a blue bar under
// it; the other one asks for its view.
Item {
    id: strip

    property string current: "courseware"

    signal tabClicked(string name)

    Row {
        x: page.vw(30)
        height: parent.height
        spacing: page.vw(40)

        Repeater {
            model: [{ name: "courseware", label: qsTr("课件") },
                    { name: "teachingPlan", label: qsTr("教案") }]

            Item {
                readonly property bool isCurrent: modelData.name === strip.current
                objectName: "tab_" + modelData.name
                width: page.vw(32)
                height: parent.height

                Text {
                    anchors.centerIn: parent
                    text: modelData.label
                    font.pixelSize: page.vw(16)
                    font.bold: parent.isCurrent
                    color: parent.isCurrent ? "#222222" : "#888888"
                }

                Rectangle {
                    visible: parent.isCurrent
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: page.vw(4)
                    radius: page.vw(2)
                    color: "#1486FA"
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: !parent.isCurrent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: strip.tabClicked(modelData.name)
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#EEEEEE"
    }
}
