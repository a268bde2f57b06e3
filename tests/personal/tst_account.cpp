// The account pane: loading the profile and the dictionaries, changing the
// phase, saving with and without a new avatar.
#include "SelvikFixture.h"

#include "QAESEncryption.h"
#include "SelvikInterface.h"

#include "TestRegistry.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace SelvikFixture;
using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace {

// Sixteen characters, the block size AES needs for its starting vector in CBC mode. The reply
// carries it in the clear beside the encrypted text, because the receiver needs the same value to
// decrypt.
const char secretIv[] = "abcdef0123456789";

QVariantMap entry(int id, const char *name)
{
    return {{"id", id}, {"cnCodeName", QString::fromUtf8(name)}};
}

// Keeps the given order and does not tell phases from subjects: {3, 22} becomes two entries that
// differ only in their id, as in a stored profile.
QVariantList relations(std::initializer_list<int> ids)
{
    QVariantList list;
    for (int id : ids)
        list << QVariantMap{{"dictDataConfigId", id}};
    return list;
}

// The order of these lists matters to the tests: the first entry that also occurs in the user's
// relations is the one chosen, and choiceRow counts rows from 0 in the same order.
const QVariantList phases{entry(1, "小学"), entry(2, "初中"), entry(3, "高中")};
const QVariantList juniorSubjects{entry(20, "语文"), entry(21, "数学"), entry(22, "英语")};
const QVariantList seniorSubjects{entry(30, "物理"), entry(31, "化学")};

// Addresses on the fake cloud server: the stored avatar and the storage host
// the upload credentials name.
QString cloudAddress(const char *path)
{
    return CloudFixture::get().cloud.baseUrl().toString() + QLatin1String(path);
}

// The server side of a profile: user, phases and the subjects of each phase.
void serveProfile(const QVariantList &userRelations, QString iconPath = QString())
{
    // Null, the default, stands for the stored avatar on the cloud server. Other values are passed
    // on untouched, so a test can have the server name a local file.
    if (iconPath.isNull())
        iconPath = cloudAddress("/img/a.png");
    serveUser({{"telephone", "13800000001"}, {"userName", "王老师"}, {"userIconPath", iconPath}},
              {QVariantMap{{"schoolName", "实验中学"}}}, userRelations);
    serve(phasesPath, ok(phases));
    serve(subjectsPath, [](const RecordedRequest &request) {
        const QString phase = request.query.queryItemValue("parentId");
        // Phase 2 gets the junior subjects and any other phase the senior ones, so an answer to
        // the wrong phase shows in the list.
        FakeResponse subjects = ok(phase == "2" ? juniorSubjects : seniorSubjects);
        // The delay makes the time between picking a phase and receiving its subjects long enough
        // to check that the old list is already gone.
        subjects.delayMs = 300;
        return subjects;
    });
}

// What the cloud server answers to the upload check: storage credentials
// encrypted with the shared key.
FakeResponse uploadCheckReply()
{
    // The uploaded picture's final address is built from the host and the folder given here, so
    // the saving test expects it to begin with the cloud server's address followed by
    // /files/icons/.
    const QByteArray credentials = QJsonDocument(QJsonObject{{"accessKeyId", "STS.key"},
                                                             {"accessKeySecret", "secret"},
                                                             {"region", CloudFixture::storageRegion},
                                                             {"host", cloudAddress("/files")},
                                                             {"bucketName", "avatars"},
                                                             {"securityToken", "sts-token"},
                                                             {"dir", "icons"}})
                                       .toJson(QJsonDocument::Compact);
    // The JSON text is padded, encrypted and turned into Base64, because the result has to travel
    // as a string inside the JSON reply.
    const QByteArray options = QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, credentials,
                                                     CloudFixture::credentialsKey, secretIv, QAESEncryption::PKCS7)
                                   .toBase64();
    return ok(QVariantMap{{"ossOptions", QString::fromLatin1(options)}, {"secretIv", secretIv}});
}

QObject *accountManager()
{
    return manager("AccountSettingManager");
}

QString fieldText(const char *name)
{
    return item(name)->property("text").toString();
}

QJsonObject savedProfile()
{
    const QList<RecordedRequest> saves = requestsTo(updateUserPath);
    // Looks at the latest save. Without one the object is empty, so its fields read as empty
    // strings and arrays and the comparisons with real values fail.
    return saves.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(saves.last().body).object();
}

QString makePicture(const QTemporaryDir &dir, const QString &name)
{
    // Wider than it is high on purpose: a square crop of a 300 by 200 picture is 200 by 200, which
    // can't be confused with the original.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    picture.save(path);
    return path;
}

} // namespace

// Each test describes a profile on the fake servers, opens the settings and compares the pane, the
// manager's properties and the requests that arrived. The profile has to be served before the pane
// opens, since opening is what loads it. Saving is checked from the server's side, through the
// body of the last update request, and the separate storage server shows whether a picture was
// uploaded.
class AccountTest : public QObject
{
    Q_OBJECT

    QTemporaryDir pictures;

private slots:
    void init()
    {
        resetServers();
        // Saving succeeds unless a test serves another answer afterwards.
        serve(updateUserPath, ok(QVariant()));
    }

    void cleanup() { hideAll(); }

    // The server's lists decide, not the order of the relations. The phases come as 1, 2, 3, so 2
    // is met before 3 although the relations name 3 first. The subjects of phase 2 come as 20, 21,
    // 22, so 21 wins over 22.
    void firstOfTheServersListIsChosen()
    {
        // The relations name two phases (3 and 2) and two subjects (22 and 21).
        serveProfile(relations({3, 22, 2, 21}));
        QQuickWindow *dialog = openSettings();
        QVERIFY(dialog);
        QCOMPARE(fieldText("phaseField"), QStringLiteral("初中"));
        QCOMPARE(fieldText("subjectField"), QStringLiteral("数学"));
        QCOMPARE(fieldText("nicknameField"), QStringLiteral("王老师"));
        QCOMPARE(fieldText("accountSchools"), QStringLiteral("实验中学"));
        // The subjects are requested once, for the chosen phase, and not for each phase the
        // relations name.
        QCOMPARE(requestsTo(subjectsPath).size(), 1);
        QCOMPARE(requestsTo(subjectsPath).first().query.queryItemValue("parentId"), QStringLiteral("2"));
        grab(dialog, QStringLiteral("settings-account-filled"));
    }

    // 99 is in none of the lists. Without a phase there is nothing to ask subjects for, so no such
    // request may be sent.
    void noMatchingPhaseLeavesThePlaceholders()
    {
        serveProfile(relations({99}));
        QVERIFY(openSettings());
        QCOMPARE(fieldText("phaseField"), QString());
        QCOMPARE(item("phaseField")->property("placeholderText").toString(), QStringLiteral("请选择你的学段"));
        QCOMPARE(fieldText("subjectField"), QString());
        QCOMPARE(accountManager()->property("subjectList").toList().size(), 0);
        QCOMPARE(requestsTo(subjectsPath).size(), 0);
    }

    void failedLoadShowsTheCodeAndAnEmptyPage()
    {
        serveProfile(relations({2}));
        // Replaces the phases that serveProfile has just set up. The user's data still arrives,
        // but the page must not show half a profile, so the nickname stays empty as well.
        serve(phasesPath, reply({{"state", "0"}, {"code", "字典不可用"}}));
        QVERIFY(openSettings());
        QCOMPARE(item("settingToolTip")->property("text").toString(), QStringLiteral("字典不可用"));
        QCOMPARE(fieldText("nicknameField"), QString());
        QCOMPARE(accountManager()->property("phaseList").toList().size(), 0);
    }

    void pickingAPhase()
    {
        serveProfile(relations({2, 21}));
        QVERIFY(openSettings());
        QCOMPARE(requestsTo(subjectsPath).size(), 1);

        // The current phase: nothing is asked.
        click(item("phaseField"));
        QQuickWindow *choices = window("phaseChoices");
        QVERIFY(QTest::qWaitForWindowExposed(choices));
        grab(choices, QStringLiteral("phase-choices"));
        // Rows count from 0, so row 1 is phase 2, the one already chosen.
        click(choiceRow("phaseChoices", 1));
        QTRY_VERIFY(!choices->isVisible());
        // A request sent by mistake needs time to arrive before the unchanged count means
        // anything.
        settle();
        QCOMPARE(requestsTo(subjectsPath).size(), 1);
        QCOMPARE(fieldText("subjectField"), QStringLiteral("数学"));

        // Another phase: the subject empties at once, the list fills on the reply.
        click(item("phaseField"));
        QVERIFY(QTest::qWaitForWindowExposed(choices));
        // Row 2 is phase 3.
        click(choiceRow("phaseChoices", 2));
        QCOMPARE(fieldText("phaseField"), QStringLiteral("高中"));
        QCOMPARE(fieldText("subjectField"), QString());
        // Checked before the delayed reply can arrive, so this sees the list being emptied by the
        // click and not yet refilled.
        QCOMPARE(accountManager()->property("subjectList").toList().size(), 0);
        settle();
        QCOMPARE(requestsTo(subjectsPath).size(), 2);
        QCOMPARE(requestsTo(subjectsPath).last().query.queryItemValue("parentId"), QStringLiteral("3"));
        QCOMPARE(accountManager()->property("subjectList").toList(), seniorSubjects);
        // Loading a profile selects a subject from the relations, but picking a phase does not:
        // the new list is there and the choice is left to the teacher.
        QCOMPARE(fieldText("subjectField"), QString());
        QCOMPARE(accountManager()->property("curSubject").toMap(), QVariantMap());
    }

    void schoolDetailsListTheSchoolsUntilTheFocusMoves()
    {
        serveProfile(relations({2, 21}));
        // Replaces the user answer from serveProfile, which holds a single school, so it has to
        // come after that call.
        serve(userInfoPath, ok(QVariantMap{{"sessionUser", QVariantMap{{"userName", "王老师"}}},
                                           {"schoolList", QVariantList{QVariantMap{{"schoolName", "实验中学"}},
                                                                       QVariantMap{{"schoolName", "第二中学"}},
                                                                       QVariantMap{{"schoolName", "第三中学"}}}}}));
        QQuickWindow *dialog = openSettings();
        QVERIFY(dialog);
        // With several schools the field names the first one and the total.
        QCOMPARE(fieldText("accountSchools"), QStringLiteral("实验中学等3个学校"));
        click(item("schoolDetails"));
        QQuickWindow *schools = window("schoolChoices");
        QVERIFY(QTest::qWaitForWindowExposed(schools));
        // One row of 26 pixels for each school, 78 in all, with nothing added around them.
        QCOMPARE(schools->height(), 3 * 26);
        click(choiceRow("schoolChoices", 1)); // a school reacts to no click
        QVERIFY(schools->isVisible());
        dialog->requestActivate(); // the focus goes elsewhere
        QTRY_VERIFY(!schools->isVisible());
    }

    void savingWithoutANewPictureSendsTheAddressUnchanged()
    {
        serveProfile(relations({2, 21}));
        QVERIFY(openSettings());
        QSignalSpy updated(root(), &SelvikInterface::userInfoUpdated);
        click(item("saveButton"));
        settle();
        const QJsonObject saved = savedProfile();
        QCOMPARE(saved.value("userName").toString(), QStringLiteral("王老师"));
        QCOMPARE(saved.value("userIconPath").toString(), cloudAddress("/img/a.png"));
        // The phase comes first and the subject second. The ids arrive as numbers but are sent
        // back as strings, 2 as "2".
        QCOMPARE(saved.value("relateDtoList").toArray(),
                 (QJsonArray{QJsonObject{{"dictDataConfigId", "2"}}, QJsonObject{{"dictDataConfigId", "21"}}}));
        // The avatar is still the one the server named, so neither upload credentials nor the
        // storage server are needed.
        QCOMPARE(requestsTo(uploadCheckPath).size(), 0);
        QCOMPARE(CloudFixture::get().storage.requestCount(), 0);
        QCOMPARE(updated.count(), 1);
        QTRY_VERIFY(!window("settingDlg")->isVisible());
    }

    void savingANewPictureUploadsTheCropFirst()
    {
        serveProfile(relations({2, 21}));
        serve(uploadCheckPath, uploadCheckReply());
        CloudFixture::get().storage.setHandler([](const RecordedRequest &) {
            return FakeResponse{200, QByteArray(), {}};
        });
        QVERIFY(openSettings());
        // A name that only survives as a local file, not as URL text.
        const QString picture = makePicture(pictures, QStringLiteral("my #1 100%.png"));
        // Calls the pane's own function for a chosen picture, so no file dialog has to be
        // operated. Functions written in QML take their arguments as QVariant, hence the wrapping.
        QMetaObject::invokeMethod(item("accountSetting"), "acceptPicture",
                                  Q_ARG(QVariant, QVariant(QUrl::fromLocalFile(picture))));
        const QString avatar = accountManager()->property("userIconPath").toString();
        QVERIFY2(avatar.startsWith("file://" + global()->property("tempDir").toString() + '/'), qPrintable(avatar));
        QVERIFY(avatar.endsWith(".png"));
        QCOMPARE(QImage(avatar.mid(7)).size(), QSize(200, 200));
        // The crop of this run shows in the pane.
        QCOMPARE(item("accountAvatar")->property("source").toUrl(), QUrl(avatar));
        grab(window("settingDlg"), QStringLiteral("settings-account-new-avatar"));

        QSignalSpy updated(root(), &SelvikInterface::userInfoUpdated);
        click(item("saveButton"));
        settle();
        const QList<RecordedRequest> checks = requestsTo(uploadCheckPath);
        QCOMPARE(checks.size(), 1);
        const QJsonObject check = QJsonDocument::fromJson(checks.first().body).object();
        // A missing field would read as -1, so 0 means the field was really sent.
        QCOMPARE(check.value("resourceType").toInt(-1), 0);
        QCOMPARE(check.value("fileSuffixArry").toArray(), QJsonArray{".png"});
        QCOMPARE(CloudFixture::get().storage.requestCount(), 1);
        const QString sent = savedProfile().value("userIconPath").toString();
        // The profile is saved with the address of the uploaded copy, not with the local file that
        // the pane goes on showing.
        QVERIFY2(sent.startsWith(cloudAddress("/files/icons/")) && sent.endsWith(".png"), qPrintable(sent));
        QCOMPARE(updated.count(), 1);
        // The page keeps the local form.
        QCOMPARE(accountManager()->property("userIconPath").toString(), avatar);
    }

    // An address that looks like a local file is not enough to start an upload: it has to be a
    // crop made by this pane. The first two rows come from the server, the third names a real
    // picture that was never cropped.
    void onlyThisRunsCropsAreUploaded_data()
    {
        QTest::addColumn<QString>("iconPath");
        QTest::newRow("server sends a local file") << QStringLiteral("file:///etc/secret.txt");
        QTest::newRow("nested scheme") << QStringLiteral("file://file:///etc/secret.txt");
        QTest::newRow("a picture not cropped here") << QStringLiteral("file://%1");
    }

    void onlyThisRunsCropsAreUploaded()
    {
        QFETCH(QString, iconPath);
        if (iconPath.contains("%1"))
            iconPath = iconPath.arg(makePicture(pictures, QStringLiteral("elsewhere.png")));
        serveProfile(relations({2, 21}), iconPath);
        serve(uploadCheckPath, uploadCheckReply());
        QVERIFY(openSettings());
        click(item("saveButton"));
        settle();
        QCOMPARE(requestsTo(uploadCheckPath).size(), 0);
        QCOMPARE(CloudFixture::get().storage.requestCount(), 0);
        // The address goes back exactly as the server sent it.
        QCOMPARE(savedProfile().value("userIconPath").toString(), iconPath);
    }

    // The list keeps its two places, phase and subject, even when neither is chosen; an empty
    // string marks the open choice.
    void noPhaseNoSubjectStillSendsTwoEntries()
    {
        serveProfile(relations({}));
        QVERIFY(openSettings());
        click(item("saveButton"));
        settle();
        QCOMPARE(savedProfile().value("relateDtoList").toArray(),
                 (QJsonArray{QJsonObject{{"dictDataConfigId", ""}}, QJsonObject{{"dictDataConfigId", ""}}}));
    }

    void inputsDisabledWhileSavingAndAFailureKeepsThePage()
    {
        serveProfile(relations({2, 21}));
        FakeResponse refused = reply({{"state", "0"}, {"code", "昵称不可用"}});
        // Long enough to look at the pane while it saves: the picture is taken after 300 ms, and
        // the second click also falls within the 800.
        refused.delayMs = 800;
        serve(updateUserPath, refused);
        QQuickWindow *dialog = openSettings();
        QVERIFY(dialog);
        item("nicknameField")->forceActiveFocus();
        // Moves the cursor behind the existing name, so the typed letter is added at its end.
        QTest::keyClick(dialog, Qt::Key_End);
        QTest::keyClick(dialog, 'X');
        QCOMPARE(accountManager()->property("userName").toString(), QStringLiteral("王老师X"));

        QSignalSpy updated(root(), &SelvikInterface::userInfoUpdated);
        click(item("saveButton"));
        // Read straight after the click: the inputs must be locked before the reply arrives, or
        // the teacher could change what is being saved.
        QVERIFY(accountManager()->property("loading").toBool());
        for (const char *input : {"nicknameField", "phaseField", "subjectField", "uploadAvatar"})
            QVERIFY2(!item(input)->isEnabled(), input);
        QVERIFY(item("savingIcon")->isVisible());
        QTest::qWait(300);
        grab(dialog, QStringLiteral("settings-account-saving"));
        click(item("saveButton")); // ignored while saving
        settle();
        QTRY_VERIFY(!accountManager()->property("loading").toBool());
        // The second click sent nothing, so a single save has arrived.
        QCOMPARE(requestsTo(updateUserPath).size(), 1);
        for (const char *input : {"nicknameField", "phaseField", "subjectField", "uploadAvatar"})
            QVERIFY2(item(input)->isEnabled(), input);
        QCOMPARE(updated.count(), 0);
        QVERIFY(dialog->isVisible());
        QCOMPARE(item("settingToolTip")->property("text").toString(), QStringLiteral("昵称不可用"));
        // After a refusal the typed name stays in the field, ready for another attempt, and the
        // save request did carry it.
        QCOMPARE(fieldText("nicknameField"), QStringLiteral("王老师X"));
        QCOMPARE(savedProfile().value("userName").toString(), QStringLiteral("王老师X"));
    }
};

TAVLO_TEST_CLASS(AccountTest);

#include "tst_account.moc"
