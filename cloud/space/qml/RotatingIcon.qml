import QtQuick 2.15

// An icon that turns once every 4000 ms while running.
Image {
    id: icon

    property bool running: false

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 4000
        loops: Animation.Infinite
        running: icon.running && icon.visible
    }
}
