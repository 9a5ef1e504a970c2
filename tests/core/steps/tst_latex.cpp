// The steps' LaTeX with cells of characters that pdflatex cannot set from UTF-8 with the
// default fonts: each stands as its code point, visibly, where it would have stopped the
// compile; the letters and signs it does set stay as they are. (tests/core/determinant/
// latex_compiles.py compiles such cells.)

#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"
#include "core/steps/latex.h"
#include "core/steps/narration.h"

#include "tests/support/grids.h"

#include <QObject>
#include <QTest>

#include <string>

namespace {

QString latexOf(const QString& rows)
{
    const core::TextGrid grid = gridtest::gridOf(rows);
    const core::EliminationTrace trace
        = core::traceDeterminant(std::to_string(grid.colCount()), grid, ',');
    const core::ExactDeterminant exact
        = core::exactDeterminant(trace.start, trace.order, ',', trace.determinant);
    return QString::fromStdString(core::stepsLatex(core::stepBlocks(trace, exact)));
}

} // namespace

class TestLatex : public QObject {
    Q_OBJECT
private slots:
    void charactersBeyondTheFonts_data()
    {
        // Each row gives the matrix, the form expected in the LaTeX and the raw character that
        // must be gone from it. The third column catches a replacement made in one place but
        // missed in another.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("shown"); // in the LaTeX
        QTest::addColumn<QString>("absent");
        // Each character gets a mark of its own, so the two digits are named one after the other
        // and not joined as one number.
        QTest::newRow("fullwidth digits, named, not read as 12")
            << QStringLiteral("2|1 / \uff11\uff12|4") << QStringLiteral("\\texttt{[U+FF11]}\\texttt{[U+FF12]}")
            << QStringLiteral("\uff11");
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663|1 / 2|4") << QStringLiteral("\\texttt{[U+0663]}")
                                            << QStringLiteral("\u0663");
        // Only the invisible character is replaced; the 2 before it stays as a plain digit.
        QTest::newRow("zero-width space") << QStringLiteral("2\u200b|1 / 4|3") << QStringLiteral("2\\texttt{[U+200B]}")
                                          << QStringLiteral("\u200b");
        QTest::newRow("right-to-left override") << QStringLiteral("2|1 / 4|\u202e3")
                                                << QStringLiteral("\\texttt{[U+202E]}3") << QStringLiteral("\u202e");
        // The accent is named separately after its e: the pair must not be composed into a single
        // accented letter.
        QTest::newRow("combining accent") << QStringLiteral("e\u0301|1 / 4|3") << QStringLiteral("e\\texttt{[U+0301]}")
                                          << QStringLiteral("\u0301");
        // U+1F600 takes two UTF-16 units in a QString. It must come out as one code point with six
        // hexadecimal digits, not as two surrogates; the characters of the first plane get four.
        QTest::newRow("emoji, beyond the first plane")
            << QStringLiteral("\U0001F600|1 / 4|3") << QStringLiteral("\\texttt{[U+01F600]}")
            << QStringLiteral("\U0001F600");
        // Here the absent text is the start of any mark, so the row fails if even one character of
        // the document is replaced.
        QTest::newRow("a Portuguese letter stays") << QStringLiteral("cinco\u00e7\u00e3o|1 / 4|3")
                                                   << QStringLiteral("cinco\u00e7\u00e3o") << QStringLiteral("[U+");
    }
    void charactersBeyondTheFonts()
    {
        QFETCH(QString, rows);
        QFETCH(QString, shown);
        QFETCH(QString, absent);
        const QString latex = latexOf(rows);
        QVERIFY2(latex.contains(shown), qPrintable(latex));
        QVERIFY2(!latex.contains(absent), qPrintable(latex));
    }
};

QTEST_APPLESS_MAIN(TestLatex)
#include "tst_latex.moc"
