// Practising Sarrus, Laplace and Chió: each field checked exactly with the marks of the
// elimination's practice, the typical mistakes named (a cofactor's sign), the line Laplace is
// taken along noted, and the summary.

#include "core/determinant/exactelimination.h"
#include "core/determinant/exactvalue.h"
#include "core/practice/methodpractice.h"

#include <QStringList>
#include <QTest>

namespace {

// Splits the text into rows at " / " and cells at "|", and takes the row count as the order, so
// the text has to describe a square matrix. Each cell is dereferenced straight after reading,
// which makes a readable number, with the comma as decimal separator, a precondition of the test
// data.
core::MethodPractice practiceOf(core::PracticeMethod method, const QString& rows)
{
    std::vector<mpq_class> m;
    const QStringList lines = rows.split(QStringLiteral(" / "));
    for (const QString& line : lines)
        for (const QString& cell : line.split(QLatin1Char('|')))
            m.push_back(*core::readExactNumber(cell.toStdString(), ','));
    return core::MethodPractice(method, std::move(m), int(lines.size()));
}

// Leaves the cells as text, because check() has to see what a student typed, wrong values
// included. The order must match that of names(), as fields are paired with texts by position.
std::vector<std::string> textsOf(const QString& cells)
{
    std::vector<std::string> out;
    for (const QString& cell : cells.split(QLatin1Char('|')))
        out.push_back(cell.toStdString());
    return out;
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

class TestMethodPractice : public QObject {
    Q_OBJECT

private slots:
    // One stage typed and checked, then the determinant.
    void practise_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<int>("line"); // Laplace: rows 0…n−1, then columns; -1 none
        QTest::addColumn<QString>("lineMessage");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("firstMark"); // the line of the first field not right; empty: none
        QTest::addColumn<QString>("determinant");
        QTest::addColumn<QString>("determinantNote"); // empty: right
        // Row 2 holds two zeros and no other row or column has more than one, so it is the best
        // line. Along it the determinant is 1·D₂₁ − 3·D₂₃ = 7 − 12 = −5.
        const QString laplace = "4|-5|3|2 / -1|0|3|0 / 1|2|-1|3 / 2|1|0|4";
        const QString chio = "1|2|3|4 / 0|-1|2|2 / 2|1|3|1 / 2|0|1|3";
        // The last three products are typed with their own sign, not yet subtracted: (36 − 10 + 2)
        // − (30 + 4 − 6) = 0.
        QTest::newRow("Sarrus, right")
            << int(core::PracticeMethod::Sarrus) << "2|-1|2 / 1|3|2 / 5|1|6" << -1 << ""
            << "a₁₁·a₂₂·a₃₃|a₁₂·a₂₃·a₃₁|a₁₃·a₂₁·a₃₂|a₁₃·a₂₂·a₃₁|a₁₁·a₂₃·a₃₂|a₁₂·a₂₁·a₃₃"
            << "36|-10|2|30|4|-6"
            << "Todos os 6 produtos certos"
            << ""
            << "0"
            << "";
        // Both minors are right and the mistake comes only when they are combined: 7 + 3·4 = 19
        // instead of 7 − 3·4 = −5.
        QTest::newRow("Laplace, a cofactor's sign in the result")
            << int(core::PracticeMethod::Laplace) << laplace << 1
            << "Certo: a linha 2 tem dois zeros, o máximo de zeros numa linha ou coluna."
            << "D₂₁|D₂₃"
            << "7|4"
            << "Todos os 2 menores certos"
            << ""
            << "19"
            << "errada: o sinal do cofator A₂₃ é (−1)^(2+3) = −1";
        // The field asks for the minor D₂₃ = 4, so −4 is wrong there even though it is the
        // cofactor's value. The determinant is still judged by the true −5.
        QTest::newRow("Laplace, the sign typed into the minor")
            << int(core::PracticeMethod::Laplace) << laplace << 1
            << "Certo: a linha 2 tem dois zeros, o máximo de zeros numa linha ou coluna."
            << "D₂₁|D₂₃"
            << "7|-4"
            << "1 de 2 menores errado"
            << "D₂₃: errada (“-4”); D₂₃ é o menor, sem sinal; o sinal do cofator A₂₃ é (−1)^(2+3) = −1"
            << "-5"
            << "";
        // A line with fewer zeros is accepted with a remark, and the fields then follow the column
        // chosen. The zero a₄₃ gets no field, and 3·(−5) − 3·4 + (−1)·(−22) = −5.
        QTest::newRow("Laplace, a column with fewer zeros")
            << int(core::PracticeMethod::Laplace) << laplace << 6
            << "Aceito: a coluna 3 tem um zero; a linha 2, com dois zeros, daria menos contas."
            << "D₁₃|D₂₃|D₃₃"
            << "-5|4|-22"
            << "Todos os 3 menores certos"
            << ""
            << "-5"
            << "";
        // The typed 3 stands where 3 − 2·3 = −3 is due. The determinant expected afterwards is 52,
        // that of the correct reduced matrix.
        QTest::newRow("Chió, a wrong reduced element") << int(core::PracticeMethod::Chio) << chio << -1 << ""
                                                       << "b₁₁|b₁₂|b₁₃|b₂₁|b₂₂|b₂₃|b₃₁|b₃₂|b₃₃"
                                                       << "-1|2|2|-3|3|-7|-4|-5|-5"
                                                       << "1 de 9 elementos errado"
                                                       << "b₂₂: errada (“3”); b₂₂ = a₃₃ − a₃₁·a₁₃ = 3 − 2·3"
                                                       << "52"
                                                       << "";
        // The 1 used is a₁₂, so p + q = 3 and the sign is −1. The reduced matrix gives (−2)·(−31)
        // − (−9)·(−9) = −19, hence det A = 19.
        QTest::newRow("Chió, the sign forgotten")
            << int(core::PracticeMethod::Chio) << "2|1|5 / 4|3|6 / 7|8|9" << -1 << ""
            << "b₁₁|b₁₂|b₂₁|b₂₂"
            << "-2|-9|-9|-31"
            << "Todos os 4 elementos certos"
            << ""
            << "-19"
            << "errada: o sinal; cada etapa leva o sinal (−1)^(p+q) do 1 escolhido";
    }
    void practise()
    {
        QFETCH(int, method);
        QFETCH(QString, matrix);
        QFETCH(int, line);
        QFETCH(QString, lineMessage);
        QFETCH(QString, names);
        QFETCH(QString, typed);
        QFETCH(QString, count);
        QFETCH(QString, firstMark);
        QFETCH(QString, determinant);
        QFETCH(QString, determinantNote);
        core::MethodPractice p = practiceOf(core::PracticeMethod(method), matrix);
        QVERIFY(!p.empty());
        // Only the Laplace rows of the table carry a line, so a pending choice is expected there
        // and nowhere else. It is made before names() is read, because the fields depend on it.
        QCOMPARE(p.linePending(), line >= 0);
        if (line >= 0) {
            const int n = p.order();
            const core::LineCheck chosen = p.chooseLine({ line >= n, line >= n ? line - n : line });
            QCOMPARE(qs(chosen.message), lineMessage);
        }
        QStringList shownNames;
        for (const std::string& name : p.names())
            shownNames << qs(name);
        QCOMPARE(shownNames.join(QLatin1Char('|')), names);
        QCOMPARE(p.answerRows() * p.answerColumns(), int(shownNames.size()));
        const core::MethodCheck check = p.check(textsOf(typed), ',');
        QCOMPARE(qs(check.count()), count);
        QString mark;
        // Keeps the first field not marked right, so each table row pins one message even if
        // further fields were wrong.
        for (const core::EntryCheck& e : check.entries)
            if (e.mark != core::Mark::Right && mark.isEmpty())
                mark = qs(e.line());
        QCOMPARE(mark, firstMark);
        // A stage with an error blocks the way on; show() opens it, so the rows with a wrong field
        // also reach the determinant.
        QCOMPARE(p.canGoOn(), check.right());
        if (!check.right())
            p.show();
        p.next();
        QVERIFY(p.atEnd());
        const core::DeterminantCheck d = p.checkDeterminant(determinant.toStdString(), ',');
        QCOMPARE(d.entry.mark == core::Mark::Right, determinantNote.isEmpty());
        QCOMPARE(qs(d.entry.note), determinantNote);
        QCOMPARE(p.solved(), determinantNote.isEmpty());
    }

    // The hints of one field go a step further each time, and the summary counts them with the
    // errors put right.
    void hintsAndSummary()
    {
        // The same matrix as the Chió row above, with b₁₁ = −1 and b₂₂ = −3.
        core::MethodPractice p
            = practiceOf(core::PracticeMethod::Chio, "1|2|3|4 / 0|-1|2|2 / 2|1|3|1 / 2|0|1|3");
        QCOMPARE(qs(p.hint()), QStringLiteral("b₁₁ = a₂₂ − a₂₁·a₁₂."));
        QCOMPARE(qs(p.hint()), QStringLiteral("b₁₁ = a₂₂ − a₂₁·a₁₂ = −1 − 0·2."));
        QCOMPARE(qs(p.hint()), QStringLiteral("b₁₁ = −1."));
        // The value is the last step, so asking again repeats it.
        QCOMPARE(qs(p.hint()), QStringLiteral("b₁₁ = −1."));
        // After a check the hint turns to the wrong field, b₂₂, and starts again from its formula.
        QVERIFY(!p.check(textsOf("-1|2|2|-3|3|-7|-4|-5|-5"), ',').right());
        QCOMPARE(qs(p.hint()), QStringLiteral("b₂₂ = a₃₃ − a₃₁·a₁₃."));
        QVERIFY(p.check(textsOf("-1|2|2|-3|-3|-7|-4|-5|-5"), ',').right());
        p.next();
        QCOMPARE(qs(p.determinantHint()),
            QStringLiteral("det A = (−1)^(1+1)·det(B), det(B) = 52 pela regra de Sarrus; det A = 52"));
        QVERIFY(p.checkDeterminant("52", ',').entry.mark == core::Mark::Right);
        // The one error put right is b₂₂, typed 3 and then −3. No stage counts as shown, since
        // show() was not called.
        QCOMPARE(qs(p.summary()),
            QStringLiteral(
                "Exercício resolvido: det A = 52.\nEtapas: 1 de 1.\nErros corrigidos: 1.\nDicas: 5.\n"
                "Etapas mostradas: 0."));
    }

    // An empty refusal means that the method accepts the order.
    void refusals_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Sarrus at 4")
            << int(core::PracticeMethod::Sarrus) << 4
            << "A regra de Sarrus vale só para a ordem 3 (e a regra 2 × 2, à ordem 2).";
        QTest::newRow("Sarrus at 2") << int(core::PracticeMethod::Sarrus) << 2 << "";
        QTest::newRow("Laplace at 5") << int(core::PracticeMethod::Laplace) << 5 << "";
        QTest::newRow("Chió at 1") << int(core::PracticeMethod::Chio) << 1 << "";
    }
    void refusals()
    {
        QFETCH(int, method);
        QFETCH(int, order);
        QFETCH(QString, refusal);
        QCOMPARE(qs(core::practiceRefusal(core::PracticeMethod(method), order)), refusal);
    }
};

// Runs the tests without creating an application object. The .moc include has to follow because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestMethodPractice)
#include "tst_methodpractice.moc"
