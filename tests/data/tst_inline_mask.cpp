/*
 * Checks how InlineElement::parseMask cuts a mask string into fixed text and gaps. Each table row
 * pairs a mask with its expected elements. describe() flattens the parsed list to tagged strings,
 * so kind, value and order are compared at once, and the starting state of each element is checked
 * afterwards.
 */
#include "data/models/inline_element.h"

#include <QTest>

namespace {
// Elements written as "T:text" (fixed) and "G:answer" (gap).
QStringList describe(const QList<InlineElement> &elements) {
    QStringList out;
    // Whatever is not Txt is tagged "G:", so {txt:a} and {img:a} both read as "G:a" here.
    for (const InlineElement &e : elements)
        out << (e.drawType == InlineDrawElementType::Txt ? QStringLiteral("T:") : QStringLiteral("G:")) + e.value;
    return out;
}
} // namespace

class TestInlineMask : public QObject {
    Q_OBJECT

private slots:
    void maskToElements_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("elements");

        QTest::newRow("a gap mid-sentence") << "I {txt:am} a student." << QStringList{"T:I ", "G:am", "T: a student."};
        // Text ahead of a gap becomes an element even when it is empty, but a mask that ends with
        // a gap gets no empty text after it.
        QTest::newRow("a gap first: empty text before it") << "{txt:7} + 3 = 10" << QStringList{"T:", "G:7", "T: + 3 = 10"};
        QTest::newRow("a picture gap") << "{img:a}pple" << QStringList{"T:", "G:a", "T:pple"};
        QTest::newRow("no gaps") << "no gaps" << QStringList{"T:no gaps"};
        QTest::newRow("empty mask") << "" << QStringList{};
        QTest::newRow("a gap left open drops what follows") << "{txt:open" << QStringList{"T:"};
        QTest::newRow("a closing brace alone drops the text before it") << "close} only" << QStringList{"T: only"};
        // Each opening brace emits the text before it, so two braces give two empty "T:" entries.
        // The bare pair adds no gap, while {txt:} adds one with an empty value.
        QTest::newRow("an empty pair, then an empty gap") << "{}{txt:}" << QStringList{"T:", "T:", "G:"};
        QTest::newRow("braces without a prefix make nothing") << "a{b}c" << QStringList{"T:a", "T:c"};
        QTest::newRow("two gaps with text between") << "{txt:a} b {txt:c}" << QStringList{"T:", "G:a", "T: b ", "G:c"};
        QTest::newRow("the prefix is case-sensitive") << "x{TXT:a}" << QStringList{"T:x"};
    }
    void maskToElements() {
        QFETCH(QString, mask);
        QFETCH(QStringList, elements);
        const QList<InlineElement> parsed = InlineElement::parseMask(mask);
        QCOMPARE(describe(parsed), elements);
        for (const InlineElement &e : parsed) {
            // Fixed text is solved from the start; gaps wait for a tile. Nothing is tried yet.
            QCOMPARE(e.isSolved, e.drawType == InlineDrawElementType::Txt);
            QCOMPARE(e.tryCount, 0);
            QVERIFY(e.answer.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestInlineMask)
#include "tst_inline_mask.moc"
