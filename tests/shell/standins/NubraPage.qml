import QtQuick 2.15

// The cloud-space stand-in's page: an empty white home page.
Rectangle {
    color: "#FFFFFF"

    Text {
        anchors.centerIn: parent
        text: "云课件"
        color: "#C0C4CC"
        font.pixelSize: 28
    }
}
