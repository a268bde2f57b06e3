import QtQuick 2.15
import QtQuick.Layouts 1.15

// A column title of the list header.
Text {
    Layout.fillHeight: true
    verticalAlignment: Text.AlignVCenter
    font.pixelSize: page.vw(12)
    color: "#888888"
}
