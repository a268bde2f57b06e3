import QtQuick 2.15
import QtQuick.Controls 2.15

// One entry of the row menu: centred text, blue while highlighted.
MenuItem {
    id: entry

    implicitWidth: page.vw(98)
    implicitHeight: page.vw(38)
    padding: 0

    contentItem: Text {
        text: entry.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: entry.highlighted ? "#1486FA" : "#666666"
        font.pixelSize: page.vw(14)
    }

    background: Item {}
}
