import QtQuick 2.15
import QtGraphicalEffects 1.15

// The soft shadow under a dialog's card; the card itself is drawn by it.
DropShadow {
    transparentBorder: true
    radius: vw(4)
    samples: vw(8)
    color: "#331C2379"
}
