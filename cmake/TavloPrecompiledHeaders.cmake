# tavlo_precompile_qt_headers()
#
# Called once, after every folder is added. Each C++ target of the tree with
# at least TAVLO_PCH_MIN_SOURCES sources compiles the Qt headers that most
# sources include once, into a precompiled header of its own, instead of once
# per source; test executables (tst_*) also get Qt Test. Headers are named
# with their module, so they resolve for any target on Qt. Folders need no
# change of their own: new targets and globbed sources take part by
# themselves. A source that must see Qt without them sets the source property
# SKIP_PRECOMPILE_HEADERS.
set(TAVLO_PCH_MIN_SOURCES 3)
set(TAVLO_PCH_QT_HEADERS
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDebug> <QtCore/QDir> <QtCore/QElapsedTimer>
    <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QJsonArray> <QtCore/QJsonDocument>
    <QtCore/QJsonObject> <QtCore/QList> <QtCore/QMap> <QtCore/QObject> <QtCore/QPointer> <QtCore/QString>
    <QtCore/QStringList> <QtCore/QTimer> <QtCore/QVariant>
    <QtGui/QColor> <QtGui/QGuiApplication> <QtGui/QImage> <QtGui/QMouseEvent> <QtGui/QPainter>
    <QtGui/QPainterPath> <QtGui/QPixmap> <QtGui/QScreen> <QtGui/QTouchEvent>
    <QtWidgets/QAbstractButton> <QtWidgets/QApplication> <QtWidgets/QFrame> <QtWidgets/QGraphicsPixmapItem>
    <QtWidgets/QGraphicsProxyWidget> <QtWidgets/QGraphicsScene> <QtWidgets/QHBoxLayout> <QtWidgets/QLabel>
    <QtWidgets/QPushButton> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
set(TAVLO_PCH_TEST_HEADERS <QtTest/QtTest> <QtTest/QSignalSpy>)

# Every target defined in dir and the folders below it.
function(tavlo_targets_below dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tavlo_targets_below(${subdir} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether target links Qt, directly or through the targets it links.
function(tavlo_links_qt target out)
    set(pending ${target})
    set(seen)
    set(result FALSE)
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current MATCHES "^Qt5::")
            set(result TRUE)
            break()
        endif()
        get_target_property(links ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface)
            if(link AND NOT link MATCHES "^\\$<")
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

function(tavlo_precompile_qt_headers)
    tavlo_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources count)
        if(count LESS TAVLO_PCH_MIN_SOURCES)
            continue()
        endif()
        tavlo_links_qt(${target} qt)
        if(NOT qt)
            continue()
        endif()
        target_precompile_headers(${target} PRIVATE ${TAVLO_PCH_QT_HEADERS})
        if(target MATCHES "^tst_")
            target_precompile_headers(${target} PRIVATE ${TAVLO_PCH_TEST_HEADERS})
        endif()
    endforeach()
endfunction()
