/*
 * Checks how the content records are read from JSON and written back, and the small pieces of
 * logic they carry. Most tests are tables: a _data slot lists JSON texts with the outcome, and the
 * slot of the same name parses each one through fromJson() and compares. Written records are
 * compared as text, so key order and the choice between null and no key at all are part of what is
 * fixed here. The last pair of slots holds the quick dictionary reader against the general one,
 * which is the measure for it. The tests share no state and can run in any order.
 */
#include "data/models/dictbase_model.h"
#include "data/models/explore/explorebase_model.h"
#include "data/models/inline_element.h"
#include "data/models/inlinebase_model.h"
#include "data/models/json_fields.h"
#include "data/models/maininfo_model.h"
#include "data/models/module_model.h"

#include <QCoroTask>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// Json is the ordered variant of nlohmann's type: an object keeps its keys in the order they were
// read, which the comparisons of nested values rely on. Text that is not valid JSON throws here,
// so tests of refused records need well-formed input.
Json parse(const QByteArray &text) {
    return Json::parse(text.toStdString());
}

// Parses text as the named record and writes it back; none when the parse fails.
std::optional<QByteArray> roundTrip(const QString &kind, const QByteArray &text, QString *error = nullptr) {
    const Json doc = parse(text);
    // The record types share no base that matters here; a generic lambda takes each one's optional
    // and needs just toJson() from it. An empty optional means the parse failed and is passed on.
    auto dump = [](const auto &record) -> std::optional<QByteArray> {
        if (!record)
            return std::nullopt;
        return QByteArray::fromStdString(record->toJson().dump());
    };
    if (kind == "Maininfo")
        return dump(Maininfo::fromJson(doc, error));
    if (kind == "Module")
        return dump(Module::fromJson(doc, error));
    if (kind == "Dictbase")
        return dump(Dictbase::fromJson(doc, error));
    if (kind == "Inlinebase")
        return dump(Inlinebase::fromJson(doc, error));
    if (kind == "ExploreBase")
        return dump(ExploreBase::fromJson(doc, error));
    // Ends the run instead of returning an empty value. A misspelt kind in a parseFailure row
    // would otherwise look like a record that was rightly refused.
    qFatal("unknown record kind");
}

} // namespace

class TestContentRecords : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void parseFailure_data();
    void parseFailure();
    void indexNotes();
    void dictionaryDefaults();
    void listsKeepAbsentApartFromEmpty_data();
    void listsKeepAbsentApartFromEmpty();
    void inlineFlags();
    void runtimeFieldsNeverWritten();
    void activityType_data();
    void activityType();
    void developerActivities_data();
    void developerActivities();
    void solve_data();
    void solve();
    void quickDictionaryReader_data();
    void quickDictionaryReader();
};

void TestContentRecords::roundTrip_data() {
    // kind picks the record type in the helper above. written is the exact text expected back,
    // compact and without spaces, however the input is laid out.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");

    // The keys come in mixed order and leave in a fixed one; extra, which the record does not
    // know, is dropped without an error.
    QTest::newRow("index, every key, written in table order")
        << "Maininfo"
        << QByteArray(R"({"DownloadLinks":["https://h/all.zip"],"webversionNumber":3,"winversionNumber":9,
            "Version":12,"Name":"n","Notes":"en","Notes_ru":"ru","Appversion":"1.2","AndroidversionNumber":5,
            "DownloadSizeMB":40,"extra":{"x":1}})")
        << QByteArray(
               R"({"Name":"n","Notes":"en","Notes_ru":"ru","Version":12,"Appversion":"1.2",)"
               R"("AndroidversionNumber":5,"winversionNumber":9,"webversionNumber":3,"DownloadSizeMB":40,)"
               R"("DownloadLinks":["https://h/all.zip"]})");
    // Version is the one required key. The others are written as null when absent, the list of
    // links too, whereas a module leaves out cats and activities that are absent.
    QTest::newRow("index with only Version")
        << "Maininfo" << QByteArray(R"({"Version":0})")
        << QByteArray(R"({"Name":null,"Notes":null,"Notes_ru":null,"Version":0,"Appversion":null,)"
                      R"("AndroidversionNumber":null,"winversionNumber":null,"webversionNumber":null,)"
                      R"("DownloadSizeMB":null,"DownloadLinks":null})");
    // fordev is read, since it decides which activities are shown, but is not written. The
    // category named empty had no activities and comes back with its name alone.
    QTest::newRow("module: fordev dropped, absent activities left out")
        << "Module" << QByteArray(R"({"version":"2","name":"Hello","cats":[{"name":"c1","activities":[
            {"rUrl":"all_dict","aType":"ListSwipe","fordev":true,"numAct":20,"name":"cards",
             "img":"/i.png","bgColor":"#fff"}]},{"name":"empty"}]})")
        << QByteArray(
               R"({"name":"Hello","description":null,"version":"2","cats":[{"name":"c1","activities":[)"
               R"({"name":"cards","aType":"ListSwipe","img":"/i.png","bgColor":"#fff","rUrl":"all_dict",)"
               R"("numAct":20}]},{"name":"empty"}]})");
    QTest::newRow("a text that begins with U+FEFF keeps it")
        << "Module" << QByteArray("{\"name\":\"\xef\xbb\xbfHello\"}")
        << QByteArray("{\"name\":\"\xef\xbb\xbfHello\",\"description\":null,\"version\":null}");
    QTest::newRow("module without cats has no cats key")
        << "Module" << QByteArray(R"({"name":"m","cats":null})")
        << QByteArray(R"({"name":"m","description":null,"version":null})");
    // Defaults differ by field: name and separator become empty texts, isBlur becomes true, and
    // fields that take any value become null. Translations and items are lists and stay away
    // altogether.
    QTest::newRow("empty dictionary object")
        << "Dictbase" << QByteArray("{}")
        << QByteArray(
               R"({"name":"","nameA":null,"img":null,"minQuiz":null,"separator":"","isBlur":true,"tags":null})");
    // nameA, img, tags and minQuiz take any JSON value and keep it as it was, down to the order of
    // inner keys such as z before a. That is why minQuiz may be 7.5 here, which an inline set
    // refuses. The word had no transcription and gets an empty one, and the translation without
    // nameA gets null.
    QTest::newRow("dictionary: any values verbatim, isForAdult not written")
        << "Dictbase"
        << QByteArray(R"({"items":[{"translates":[{"nameA":{"z":1,"a":[true,{"y":2,"b":null}]},"name":"кот",
            "lang":"ru-RU"}],"name":"cat","id":7,"nameA":["c",2.5],"image":"/img/cat.png","bg":"#ff0000",
            "nameAnswer":""}],"isForAdult":true,"isBlur":false,"tags":{"b":1,"a":2},"minQuiz":7.5,
            "img":{"k":"v"},"Translations":[{"lang":"ru-RU","name":"Животные"}],"name":"Animals",
            "nameA":"animals","separator":"-"})")
        << QByteArray(
               R"({"name":"Animals","nameA":"animals","img":{"k":"v"},"minQuiz":7.5,"separator":"-",)"
               R"("isBlur":false,"tags":{"b":1,"a":2},"Translations":[{"lang":"ru-RU","name":"Животные",)"
               R"("nameA":null}],"items":[{"id":7,"name":"cat","transcription":"","nameA":["c",2.5],)"
               R"("image":"/img/cat.png","bg":"#ff0000","nameAnswer":"","translates":[{"lang":"ru-RU",)"
               R"("name":"кот","nameA":{"z":1,"a":[true,{"y":2,"b":null}]}}]}]})");
    // An entry of masktranslates may lack lang and may have an object as its name, while an entry
    // of translates must have a lang. The two lists follow different rules although they look
    // alike.
    QTest::newRow("inline set without Translations")
        << "Inlinebase"
        << QByteArray(R"({"isRandom":false,"name":"Verbs","items":[{"textSize":20,"answers":[{"answerType":1,
            "name":"x"}],"taskMask":"I {txt:am}","name":"I am","masktranslates":[{"name":{"q":1}}],
            "multianswer":false,"translates":[{"lang":"ru-RU","name":"Я"}],"bg":3,"verticalAlign":0}]})")
        << QByteArray(
               R"({"name":"Verbs","nameA":null,"img":null,"minQuiz":null,"isRandom":false,"items":[)"
               R"({"name":"I am","taskMask":"I {txt:am}","nameA":null,"image":null,"bg":3,)"
               R"("multianswer":false,"translates":[{"lang":"ru-RU","name":"Я","nameA":null}],)"
               R"("masktranslates":[{"lang":null,"name":{"q":1},"nameA":null}],"answers":[{"name":"x",)"
               R"("nameA":null,"image":null,"answerType":1}],"horizontalAlign":null,"verticalAlign":0,)"
               R"("textSize":20}]})");
    // A null scene name turns into an empty text. The second panel shows the smallest one
    // accepted: a name and the five image numbers; id, image and bgcolor become null and points is
    // left out.
    QTest::newRow("explore scene without name")
        << "ExploreBase"
        << QByteArray(R"({"name":null,"items":[{"points":[{"translates":[{"lang":"ru-RU","name":"дом"}],
            "pointType":1,"pointW":30,"pointH":20,"pointZ":0,"pointY":5,"pointX":4,"image":"/p.png",
            "transcription":"haʊs","name":"house","id":1}],"bgcolor":"#112233","imageW":300,"imageH":200,
            "imageZ":0,"imageY":2,"imageX":1,"image":"/e/a.png","name":"Street","id":3},
            {"name":"Empty","imageX":0,"imageY":0,"imageZ":0,"imageH":1,"imageW":1}]})")
        << QByteArray(
               R"({"name":"","items":[{"id":3,"name":"Street","image":"/e/a.png","imageX":1,"imageY":2,)"
               R"("imageZ":0,"imageH":200,"imageW":300,"bgcolor":"#112233","points":[{"id":1,)"
               R"("name":"house","transcription":"haʊs","image":"/p.png","pointX":4,"pointY":5,)"
               R"("pointZ":0,"pointH":20,"pointW":30,"pointType":1,"translates":[{"lang":"ru-RU",)"
               R"("name":"дом","nameA":null}]}]},{"id":null,"name":"Empty","image":null,"imageX":0,)"
               R"("imageY":0,"imageZ":0,"imageH":1,"imageW":1,"bgcolor":null}]})");
    // Russian names: each one written back right after its "name", whatever the key order read;
    // a null one is an absent one and is not written.
    QTest::newRow("module, category and activity with Russian names")
        << "Module" << QByteArray(R"({"cats":[{"activities":[{"name_ru":"Цвета","name":"Colours"},
            {"name":"Food","name_ru":null}],"name_ru":"С чего начать","name":"Start here"}],
            "name_ru":"Привет","name":"Hello"})")
        << QByteArray(
               R"({"name":"Hello","name_ru":"Привет","description":null,"version":null,"cats":[{"name":)"
               R"("Start here","name_ru":"С чего начать","activities":[{"name":"Colours","name_ru":"Цвета",)"
               R"("aType":null,"img":null,"bgColor":null,"rUrl":null,"numAct":null},{"name":"Food","aType":)"
               R"(null,"img":null,"bgColor":null,"rUrl":null,"numAct":null}]}]})");
    // Unlike nameA, which is written as null when absent, name_ru appears in the output only when
    // there is one; the rows without it expect no such key.
    QTest::newRow("dictionary with a Russian name")
        << "Dictbase" << QByteArray(R"({"name_ru":"Семья","name":"Family"})")
        << QByteArray(R"({"name":"Family","name_ru":"Семья","nameA":null,"img":null,"minQuiz":null,)"
                      R"("separator":"","isBlur":true,"tags":null})");
    QTest::newRow("phrase set with a Russian name")
        << "Inlinebase" << QByteArray(R"({"isRandom":true,"name_ru":"Приветствия","name":"Greetings"})")
        << QByteArray(R"({"name":"Greetings","name_ru":"Приветствия","nameA":null,"img":null,"minQuiz":null,)"
                      R"("isRandom":true})");
    QTest::newRow("scene and panel with Russian names")
        << "ExploreBase"
        << QByteArray(R"({"name_ru":"Ферма","name":"Farm","items":[{"name_ru":"Двор","name":"Yard","imageX":0,
            "imageY":0,"imageZ":0,"imageH":1,"imageW":1}]})")
        << QByteArray(R"({"name":"Farm","name_ru":"Ферма","items":[{"id":null,"name":"Yard","name_ru":"Двор",)"
                      R"("image":null,"imageX":0,"imageY":0,"imageZ":0,"imageH":1,"imageW":1,"bgcolor":null}]})");
}

void TestContentRecords::roundTrip() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QString error;
    // The leading :: is needed, because inside the class the plain name means this test slot and
    // not the helper function.
    const std::optional<QByteArray> out = ::roundTrip(kind, input, &error);
    QVERIFY2(out, qPrintable(error));
    QCOMPARE(*out, written);
    // Writing back what was written changes nothing.
    QCOMPARE(::roundTrip(kind, *out).value_or("failed"), written);
}

void TestContentRecords::parseFailure_data() {
    // errorMentions is a part of the message, enough to show that it names the right key or list
    // position without fixing the wording.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("errorMentions");

    QTest::newRow("index without Version") << "Maininfo" << QByteArray(R"({"Name":"x"})") << "Version";
    QTest::newRow("index Version null") << "Maininfo" << QByteArray(R"({"Version":null})") << "Version";
    QTest::newRow("index Version text") << "Maininfo" << QByteArray(R"({"Version":"3"})") << "Version";
    // An integer field wants an integer as written in the text. The parser stores 10.0 as a
    // floating-point number, so it is refused although its value is whole, just like 10.5.
    QTest::newRow("index Version 10.0") << "Maininfo" << QByteArray(R"({"Version":10.0})") << "Version";
    QTest::newRow("index Version 10.5") << "Maininfo" << QByteArray(R"({"Version":10.5})") << "Version";
    // 4294967296 is 2 to the power of 32. Cut to 32 bits it would become 0, a version the record
    // accepts, so the range has to be checked before the conversion.
    QTest::newRow("index Version beyond int")
        << "Maininfo" << QByteArray(R"({"Version":4294967296})") << "Version";
    // One bad element refuses the whole record; the good link before it does not save it.
    QTest::newRow("index link not text")
        << "Maininfo" << QByteArray(R"({"Version":1,"DownloadLinks":["a",1]})") << "DownloadLinks";
    QTest::newRow("document is an array") << "Dictbase" << QByteArray("[]") << "object";
    QTest::newRow("category not an object") << "Module" << QByteArray(R"({"cats":[1]})") << "cats[0]";
    QTest::newRow("numAct 2.0") << "Module" << QByteArray(R"({"cats":[{"activities":[{"numAct":2.0}]}]})")
                                << "numAct";
    QTest::newRow("fordev text") << "Module" << QByteArray(R"({"cats":[{"activities":[{"fordev":"yes"}]}]})")
                                 << "fordev";
    QTest::newRow("name a number") << "Module" << QByteArray(R"({"name":5})") << "name";
    QTest::newRow("Russian name a number")
        << "Module" << QByteArray(R"({"cats":[{"activities":[{"name_ru":5}]}]})") << "name_ru";
    QTest::newRow("panel's Russian name a list")
        << "ExploreBase" << QByteArray(R"({"items":[{"name":"a","name_ru":["b"],"imageX":0,"imageY":0,
            "imageZ":0,"imageH":1,"imageW":1}]})") << "name_ru";
    QTest::newRow("dictionary's Russian name a number") << "Dictbase" << QByteArray(R"({"name_ru":1})") << "name_ru";
    // Positions count from 0, so items[1] is the second word, the one without a name.
    QTest::newRow("word without name")
        << "Dictbase" << QByteArray(R"({"items":[{"name":"a"},{"transcription":"x"}]})") << "items[1]";
    QTest::newRow("word name null") << "Dictbase" << QByteArray(R"({"items":[{"name":null}]})") << "name";
    QTest::newRow("word id 1.5") << "Dictbase" << QByteArray(R"({"items":[{"name":"a","id":1.5}]})") << "id";
    QTest::newRow("isBlur text") << "Dictbase" << QByteArray(R"({"isBlur":"no"})") << "isBlur";
    QTest::newRow("isForAdult text") << "Dictbase" << QByteArray(R"({"isForAdult":"yes"})") << "isForAdult";
    QTest::newRow("items an object") << "Dictbase" << QByteArray(R"({"items":{}})") << "items";
    QTest::newRow("word a text") << "Dictbase" << QByteArray(R"({"items":["cat"]})") << "items[0]";
    QTest::newRow("translation without lang")
        << "Dictbase" << QByteArray(R"({"items":[{"name":"a","translates":[{"name":"b"}]}]})") << "lang";
    QTest::newRow("inline without isRandom") << "Inlinebase" << QByteArray(R"({"name":"x"})") << "isRandom";
    QTest::newRow("inline isRandom null") << "Inlinebase" << QByteArray(R"({"isRandom":null})") << "isRandom";
    QTest::newRow("minQuiz 7.5") << "Inlinebase" << QByteArray(R"({"isRandom":true,"minQuiz":7.5})")
                                 << "minQuiz";
    QTest::newRow("item without taskMask")
        << "Inlinebase" << QByteArray(R"({"isRandom":true,"items":[{"name":"a"}]})") << "taskMask";
    QTest::newRow("answer without name")
        << "Inlinebase"
        << QByteArray(
               R"({"isRandom":true,"items":[{"name":"a","taskMask":"a","answers":[{"answerType":0}]}]})")
        << "answers[0]";
    // lang may be absent in a mask translation, but when given it must be a text.
    QTest::newRow("mask translation lang a number")
        << "Inlinebase"
        << QByteArray(
               R"({"isRandom":true,"items":[{"name":"a","taskMask":"a","masktranslates":[{"lang":1}]}]})")
        << "lang";
    // The fields of a panel without braces and without imageX, so that each row can put its own
    // imageX in front, or none. As a sample, the first row becomes
    // {"items":[{"imageX":10.5,"name":"p",...}]}.
    const QByteArray panel = R"("name":"p","imageY":0,"imageZ":0,"imageH":1,"imageW":1)";
    QTest::newRow("imageX 10.5") << "ExploreBase"
                                 << QByteArray(R"({"items":[{"imageX":10.5,)" + panel + "}]}") << "imageX";
    QTest::newRow("imageX missing") << "ExploreBase" << QByteArray(R"({"items":[{)" + panel + "}]}")
                                    << "imageX";
    // A point complete but for its transcription. Unlike in a dictionary word, where a missing one
    // becomes an empty text, here it is required.
    const QByteArray point =
        R"("name":"a","pointX":1,"pointY":1,"pointZ":1,"pointH":1,"pointW":1,"pointType":1)";
    QTest::newRow("point without transcription")
        << "ExploreBase"
        << QByteArray(R"({"items":[{"imageX":0,)" + panel + R"(,"points":[{)" + point + "}]}]}")
        << "transcription";
    QTest::newRow("point transcription a number")
        << "ExploreBase"
        << QByteArray(R"({"items":[{"imageX":0,)" + panel + R"(,"points":[{"transcription":5,)" + point +
                      "}]}]}")
        << "transcription";
    QTest::newRow("point null") << "ExploreBase"
                                << QByteArray(R"({"items":[{"imageX":0,)" + panel + R"(,"points":[null]}]})")
                                << "points[0]";
}

void TestContentRecords::parseFailure() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QString, errorMentions);
    QString error;
    // The same helper as in roundTrip() is used, so a refused record shows as an empty optional
    // while the reason arrives through the error pointer.
    QVERIFY(!::roundTrip(kind, input, &error));
    QVERIFY2(error.contains(errorMentions), qPrintable(error));
}

void TestContentRecords::indexNotes() {
    const auto info = Maininfo::fromJson(parse(R"({"Version":3,"Notes":"New words","Notes_ru":"Новые слова",
        "winversionNumber":8,"DownloadLinks":["https://a/all.zip","https://b/all.zip"]})"));
    QVERIFY(info);
    QCOMPARE(info->Version, 3);
    QCOMPARE(info->Notes, QStringLiteral("New words"));
    QCOMPARE(info->Notes_ru, QStringLiteral("Новые слова"));
    QCOMPARE(info->winversionNumber, 8);
    QCOMPARE(info->DownloadLinks->first(), QStringLiteral("https://a/all.zip"));
    // Keys that were not given are empty optionals in memory; null appears only when the record is
    // written.
    QVERIFY(!info->Name && !info->DownloadSizeMB);
}

void TestContentRecords::dictionaryDefaults() {
    const auto empty = Dictbase::fromJson(parse("{}"));
    QVERIFY(empty);
    // A null and an empty QString compare equal, so these lines ask for an empty text and do not
    // tell the two apart.
    QCOMPARE(empty->name, QString());
    QCOMPARE(empty->separator, QString());
    QVERIFY(empty->isBlur);
    QVERIFY(!empty->items);
    QVERIFY(!empty->minQuizNumber());

    const auto adult = Dictbase::fromJson(parse(R"({"isBlur":false,"isForAdult":true,"minQuiz":15,
        "items":[{"name":"cat"}]})"));
    QVERIFY(adult);
    QVERIFY(!adult->isBlur);
    // minQuiz is kept as the JSON value it was; minQuizNumber() gives it as a number, 15 as 15.0,
    // and nothing when the key is absent.
    QCOMPARE(adult->minQuizNumber(), 15.0);
    QCOMPARE(adult->items->first().transcription, QString());
    QVERIFY(adult->items->first().nameA.is_null());
}

void TestContentRecords::listsKeepAbsentApartFromEmpty_data() {
    QTest::addColumn<QByteArray>("items");
    // Each value is a piece of JSON that begins with a comma, because it is joined on behind
    // "isRandom":true. The first row adds nothing, which leaves the key out entirely.
    QTest::addColumn<int>("expected"); // -1: no list

    QTest::newRow("missing") << QByteArray() << -1;
    QTest::newRow("null") << QByteArray(R"(,"items":null)") << -1;
    QTest::newRow("empty") << QByteArray(R"(,"items":[])") << 0;
    QTest::newRow("two") << QByteArray(
                                R"(,"items":[{"name":"a","taskMask":"a"},{"name":"b","taskMask":"b"}])")
                         << 2;
}

void TestContentRecords::listsKeepAbsentApartFromEmpty() {
    QFETCH(QByteArray, items);
    QFETCH(int, expected);
    const auto set = Inlinebase::fromJson(parse(R"({"isRandom":true)" + items + "}"));
    QVERIFY(set);
    QCOMPARE(set->items ? set->items->size() : -1, expected);
    // The difference survives writing: an empty list is written as a key with [], an absent one or
    // a null as no key. Testing for size alone would lose the empty list.
    QCOMPARE(set->toJson().contains("items"), expected >= 0);
}

void TestContentRecords::inlineFlags() {
    const auto set = Inlinebase::fromJson(parse(R"({"isRandom":false,"minQuiz":null})"));
    QVERIFY(set);
    QVERIFY(!set->isRandom);
    QVERIFY(!set->minQuiz);
    const auto other = Inlinebase::fromJson(parse(R"({"isRandom":true,"minQuiz":8})"));
    QVERIFY(other && other->isRandom);
    QCOMPARE(other->minQuiz, 8);
}

void TestContentRecords::runtimeFieldsNeverWritten() {
    auto word = DictItem::fromJson(parse(R"({"name":"cat"})"));
    QVERIFY(word);
    QVERIFY(!word->isMatched && !word->isSelected);
    // Both flags are set to true first. With their default of false, a key left out because of its
    // value could not be told from one that is not written at all.
    word->isMatched = word->isSelected = true;
    const Json written = word->toJson();
    QVERIFY(!written.contains("isMatched") && !written.contains("isSelected"));

    auto panel = ExplorePanel::fromJson(
        parse(R"({"name":"p","imageX":1,"imageY":2,"imageZ":0,"imageH":3,"imageW":4})"));
    QVERIFY(panel);
    QCOMPARE(panel->offset, QPointF(0, 0));
    QVERIFY(!panel->points);
    panel->offset = QPointF(5, 6);
    QVERIFY(!panel->toJson().contains("offset"));
}

void TestContentRecords::activityType_data() {
    QTest::addColumn<QByteArray>("activity");
    QTest::addColumn<LessonType>("type");

    QTest::newRow("UNIVERSAL") << QByteArray(R"({"aType":"UNIVERSAL"})") << LessonType::UNIVERSAL;
    QTest::newRow("ListSwipe") << QByteArray(R"({"aType":"ListSwipe"})") << LessonType::ListSwipe;
    QTest::newRow("SimpleSelect") << QByteArray(R"({"aType":"SimpleSelect"})") << LessonType::SimpleSelect;
    QTest::newRow("Explore") << QByteArray(R"({"aType":"Explore"})") << LessonType::Explore;
    QTest::newRow("LetterSelect") << QByteArray(R"({"aType":"LetterSelect"})") << LessonType::LetterSelect;
    QTest::newRow("InlineSelect") << QByteArray(R"({"aType":"InlineSelect"})") << LessonType::InlineSelect;
    QTest::newRow("MatchSelect") << QByteArray(R"({"aType":"MatchSelect"})") << LessonType::MatchSelect;
    QTest::newRow("TFSelect") << QByteArray(R"({"aType":"TFSelect"})") << LessonType::TFSelect;
    // Names are matched exactly, letter case and blanks included. A text that matches none, and no
    // text at all, give UNSUPPORTED instead of a parse error, so a module with an activity of an
    // unknown type still loads.
    QTest::newRow("other letter case") << QByteArray(R"({"aType":"listswipe"})") << LessonType::UNSUPPORTED;
    QTest::newRow("trailing space") << QByteArray(R"({"aType":"Explore "})") << LessonType::UNSUPPORTED;
    QTest::newRow("UNSUPPORTED") << QByteArray(R"({"aType":"UNSUPPORTED"})") << LessonType::UNSUPPORTED;
    QTest::newRow("none") << QByteArray(R"({"aType":null})") << LessonType::UNSUPPORTED;
}

void TestContentRecords::activityType() {
    QFETCH(QByteArray, activity);
    QFETCH(LessonType, type);
    const auto a = Activities::fromJson(parse(activity));
    QVERIFY(a);
    QCOMPARE(a->ActivityType(), type);
    QCOMPARE(a->IsSupported(), type != LessonType::UNSUPPORTED);
    QVERIFY(lessonTypeText(type).startsWith(QStringLiteral("LessonType.")));
    QCOMPARE(lessonTypeText(LessonType::TFSelect), QStringLiteral("LessonType.TFSelect"));
}

void TestContentRecords::developerActivities_data() {
    QTest::addColumn<bool>("devmode");
    QTest::addColumn<QStringList>("shown");
    // In the JSON used below b has fordev true, c false and d null. Only true hides an activity,
    // and with developer mode on the order of the list stays as read.
    QTest::newRow("developer mode off") << false << QStringList{"a", "c", "d"};
    QTest::newRow("developer mode on") << true << QStringList{"a", "b", "c", "d"};
}

void TestContentRecords::developerActivities() {
    QFETCH(bool, devmode);
    QFETCH(QStringList, shown);
    const auto cat = ModuleCat::fromJson(parse(R"({"activities":[{"name":"a"},{"name":"b","fordev":true},
        {"name":"c","fordev":false},{"name":"d","fordev":null}]})"));
    QVERIFY(cat);
    QStringList names;
    for (const Activities &a : cat->Items(devmode))
        names << *a.name;
    QCOMPARE(names, shown);
    // A category without an activities key gives an empty list, so callers need not test for its
    // absence first.
    QVERIFY(ModuleCat::fromJson(parse("{}"))->Items(devmode).isEmpty());
}

void TestContentRecords::solve_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("tiles"); // "<none>" stands for no tile
    QTest::addColumn<QList<bool>>("results");
    QTest::addColumn<int>("tryCount");
    QTest::addColumn<QString>("answer");

    QTest::newRow("lower case tile") << "Am" << QStringList{"am"} << QList<bool>{true} << 1 << "am";
    QTest::newRow("upper case tile") << "Am" << QStringList{"AM"} << QList<bool>{true} << 1 << "AM";
    // an is wrong and counts as try 1; AM is right and counts as try 2, and becomes the answer.
    // From then on the gap is solved: x also returns true, the count stays at 2, and the later am
    // does not replace AM.
    QTest::newRow("wrong, right, then solved")
        << "Am" << QStringList{"an", "AM", "x", "am"} << QList<bool>{false, true, true, true} << 2 << "AM";
    // An absent tile returns false without counting as a try, so just an counts. A wrong tile is
    // not kept as the answer.
    QTest::newRow("no tile counts nothing")
        << "Am" << QStringList{"<none>", "an", "<none>"} << QList<bool>{false, false, false} << 1 << "";
    // Letter case must be ignored beyond ASCII too. The answer keeps the tile's own spelling, not
    // that of the value.
    QTest::newRow("Cyrillic letter case") << "Кот" << QStringList{"кОТ"} << QList<bool>{true} << 1 << "кОТ";
}

void TestContentRecords::solve() {
    QFETCH(QString, value);
    QFETCH(QStringList, tiles);
    QFETCH(QList<bool>, results);
    QFETCH(int, tryCount);
    QFETCH(QString, answer);

    InlineElement gap(InlineDrawElementType::InputEl, value);
    QVERIFY(!gap.isSolved);
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        const std::optional<QString> tile =
            tiles[i] == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(tiles[i]);
        QCOMPARE(gap.Solve(tile), results[i]);
    }
    QCOMPARE(gap.tryCount, tryCount);
    QCOMPARE(gap.answer, answer);
    // The last result equals the final state because a solved gap does not become unsolved again.
    QCOMPARE(gap.isSolved, results.last());

    // Plain text has nothing to solve: it starts out solved, accepts whatever tile it is given and
    // counts no tries.
    InlineElement text(InlineDrawElementType::Txt, QStringLiteral("I "));
    QVERIFY(text.isSolved);
    QVERIFY(text.Solve(QStringLiteral("zz")));
    QCOMPARE(text.tryCount, 0);
}

// Dictionaries go through a quicker reader first; where it gives a record, it is the general
// reader's record, and what it is unsure of it leaves to the general reader.
void TestContentRecords::quickDictionaryReader_data() {
    // quick says whether the quicker reader is expected to give a record. False covers two cases
    // alike: a document the general reader refuses as well, and one that is valid but left to it.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("quick");

    // The numbers are picked for their kinds: -0.0 and 1e2 are floating-point although whole, and
    // 18446744073709551615 is the largest unsigned 64-bit integer, beyond the signed range.
    QTest::newRow("every key, any values verbatim")
        << QByteArray(R"({"items":[{"translates":[{"nameA":{"z":1,"a":[true,{"y":-2,"b":null}]},"name":"кот",
            "lang":"ru-RU"}],"name":"cat","id":7,"nameA":["c",2.5,-0.0,1e2],"image":"/img/cat.png","bg":"#f00",
            "nameAnswer":"","transcription":"kæt"}],"isForAdult":true,"isBlur":false,"tags":{"b":1,"a":[]},
            "minQuiz":18446744073709551615,"img":{"k":"v"},"Translations":[{"lang":"ru-RU","name":"Животные"}],
            "name":"Animals","nameA":"animals","separator":"-","unknown":[1]})")
        << true;
    QTest::newRow("a Russian name") << QByteArray(R"({"name_ru":"Животные","name":"Animals"})") << true;
    QTest::newRow("a null Russian name") << QByteArray(R"({"name":"Animals","name_ru":null})") << true;
    QTest::newRow("a Russian name that is a number") << QByteArray(R"({"name_ru":3})") << false;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("nulls are absent values")
        << QByteArray(R"({"name":null,"isBlur":null,"items":[{"name":"a","id":null,"translates":null}],
            "Translations":null,"minQuiz":null})")
        << true;
    // name ends up as b and tags.x as 3. The word's id is 1 first and then null, so it must end up
    // absent; a reader that merely skips null would keep the 1.
    QTest::newRow("a key given twice takes its last value")
        << QByteArray(R"({"name":"a","tags":{"x":1,"y":2,"x":3},"name":"b","items":[{"name":"w","id":1,"id":null}]})")
        << true;
    // The first text holds the bytes of U+FEFF, the second its JSON escape. The literal is split
    // before cat because c is a hex digit and would be taken into the \xbf escape.
    QTest::newRow("a text that begins with U+FEFF keeps it")
        << QByteArray("{\"items\":[{\"name\":\"\xef\xbb\xbf" "cat\"}],\"name\":\"\\ufeffx\"}") << true;
    QTest::newRow("escapes and a zero character")
        << QByteArray(R"({"name":"a\u0000b\n\"\u00e9\ud83d\ude00"})") << true;
    // The first two ids are the ends of the 32-bit int range; the row after this one goes one past
    // the upper end.
    QTest::newRow("negative and extreme ids")
        << QByteArray(R"({"items":[{"name":"a","id":-2147483648},{"name":"b","id":2147483647},{"name":"c","id":-0}],"tags":[-0,0,-1]})")
        << true;
    QTest::newRow("id beyond int") << QByteArray(R"({"items":[{"name":"a","id":2147483648}]})") << false;
    QTest::newRow("id 10.0") << QByteArray(R"({"items":[{"name":"a","id":10.0}]})") << false;
    // The last value wins here as well, and null takes the required name away, so a name seen
    // earlier must not be enough.
    QTest::newRow("name given, then null") << QByteArray(R"({"items":[{"name":"a","name":null}]})") << false;
    QTest::newRow("translation without lang")
        << QByteArray(R"({"items":[{"name":"a","translates":[{"name":"b"}]}]})") << false;
    QTest::newRow("not an object") << QByteArray("[]") << false;
    QTest::newRow("trailing text") << QByteArray("{} x") << false;
    QTest::newRow("cut short") << QByteArray(R"({"items":[{"name":"a")") << false;
    // A hundred nested arrays are valid JSON, yet the quick reader is expected to give up on them
    // and leave them to the general one.
    QTest::newRow("deep tags") << QByteArray("{\"tags\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}")
                               << false;
    QTest::newRow("too deep") << QByteArray("{\"tags\":" + QByteArray(300, '[') + QByteArray(300, ']') + "}")
                              << false;
}

void TestContentRecords::quickDictionaryReader() {
    QFETCH(QByteArray, input);
    QFETCH(bool, quick);
    const char *begin = input.constData();
    const char *end = begin + input.size();
    // readQuickly() takes a range of bytes that lies in input, so input has to stay alive and
    // unchanged until both readers are done.
    const std::optional<Dictbase> fast = Dictbase::readQuickly(begin, end);
    QCOMPARE(fast.has_value(), quick);
    if (!fast)
        return;
    // The same bytes go to the general reader. As the quick one gave a record, this path must
    // succeed too; a record from the quick reader alone would mean it accepts what the other
    // refuses.
    const std::optional<Json> doc = JsonFields::parseText(begin, end);
    QVERIFY(doc);
    const std::optional<Dictbase> general = Dictbase::fromJson(*doc);
    QVERIFY(general);
    const Json fastJson = fast->toJson();
    const Json generalJson = general->toJson();
    // The records are compared through what they write, so a field that toJson() leaves out, such
    // as isForAdult, takes no part. On a mismatch both texts are printed one above the other.
    QVERIFY2(JsonFields::sameKinds(fastJson, generalJson),
             qPrintable(QString::fromStdString(fastJson.dump() + "\n" + generalJson.dump())));
}

QTEST_GUILESS_MAIN(TestContentRecords)
#include "tst_content_records.moc"
