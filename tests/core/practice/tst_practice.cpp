// The practice's checking: a table of answers to the first stage of one 3 × 3, the exchange at a
// zero pivot, the determinant at the end with the summary and the worked text, and the
// exercise generator on seeded runs against the exact elimination.

#include "core/determinant/exactelimination.h"
#include "core/practice/exercise.h"
#include "core/practice/practice.h"
#include "tests/support/reference_seed.h"

#include <QStringList>
#include <QTest>

#include <algorithm>

namespace {

// Flattens the grid row by row. Empty cells are kept, so "|" gives two blank answers and "0||1/3"
// keeps its blank in the middle; positions therefore still match the matrix.
std::vector<std::string> cellsOf(const QString& rows, const QString& split = QStringLiteral(" / "))
{
    std::vector<std::string> cells;
    for (const QString& line : rows.split(split))
        for (const QString& cell : line.split(QLatin1Char('|')))
            cells.push_back(cell.toStdString());
    return cells;
}

// Finds the order as the smallest n whose square reaches the number of cells, 3 for nine cells.
// The text has to hold a full square of readable numbers, since each result is dereferenced at
// once.
core::Practice practiceOf(const QString& rows, core::PracticeRules rules = {})
{
    std::vector<mpq_class> m;
    for (const std::string& cell : cellsOf(rows))
        m.push_back(*core::readAnswer(cell, ','));
    int n = 1;
    while (n * n < int(m.size()))
        ++n;
    return core::Practice(m, n, rules);
}

char letter(core::Mark mark)
{
    switch (mark) {
    case core::Mark::Right:
        return 'R';
    case core::Mark::Wrong:
        return 'W';
    case core::Mark::Approximate:
        return 'A';
    case core::Mark::Unreadable:
        return 'U';
    case core::Mark::Blank:
        break;
    }
    // Blank falls out of the switch and shares the dot with any value not listed.
    return '.';
}

// Writes the elements' marks row by row, a bar, then the multipliers' marks. In "RRRRARRAR|A." the
// fifth and eighth letters are a₂₂ and a₃₂, and the second multiplier was left blank.
QString marksOf(const core::StageCheck& check)
{
    QString out;
    for (const auto& e : check.entries)
        out += QLatin1Char(letter(e.mark));
    out += QLatin1Char('|');
    for (const auto& m : check.multipliers)
        out += QLatin1Char(letter(m.mark));
    return out;
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Its first stage: m₂₁ = 1/3, m₃₁ = 2/3, after it 3|1|2 / 0|2/3|1/3 / 0|1/3|5/3; det 3.
const QString kThirds = QStringLiteral("3|1|2 / 1|1|1 / 2|1|3");

} // namespace

class TestPractice : public QObject {
    Q_OBJECT

private slots:
    // The answers all belong to the first stage of kThirds, so a row of the table differs from
    // another only in what was typed and in the separator.
    void firstStage_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("multipliers");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("line"); // the first line of the list
        QTest::newRow("all right") << "3|1|2 / 0|2/3|1/3 / 0|1/3|5/3"
                                   << "1/3|2/3" << QChar(',') << "RRRRRRRRR|RR"
                                   << "Todos os 9 elementos certos"
                                   << "";
        // Two blank multipliers are marked with dots and do not count as errors, as multipliers
        // may be left out. The element is wrong because 3 − (2/3)·2 = 5/3, and the message does
        // not reveal that value.
        QTest::newRow("one wrong element, no value given") << "3|1|2 / 0|2/3|1/3 / 0|1/3|4/3"
                                                           << "|" << QChar(',') << "RRRRRRRRW|.."
                                                           << "1 elemento errado de 9"
                                                           << "a₃₃: errado (“4/3”)";
        // Values are compared, not spellings: 0,5/1,5 is 1/3 and 10/6 is 5/3. The cell "2 /6"
        // survives the splitting because rows are separated only by a slash with a space on both
        // sides.
        QTest::newRow("equivalent forms") << " 6/2 |1,0|2E0 / -0|4/6|2 /6 / 0|0,5/1,5|10/6"
                                          << "2/6|4/6" << QChar(',') << "RRRRRRRRR|RR"
                                          << "Todos os 9 elementos certos"
                                          << "";
        // 0,667 and 0,33 are proper roundings of 2/3 and 1/3, so they are counted apart from the
        // wrong ones, yet they still keep the stage from being right.
        QTest::newRow("roundings approximate, and counted so")
            << "3|1|2 / 0|0,667|1/3 / 0|0,33|5/3"
            << "0,333|" << QChar(',') << "RRRRARRAR|A."
            << "Nenhum elemento errado, 2 aproximados; 1 multiplicador aproximado"
            << "a₂₂: aproximado (“0,667”), escreva o valor exato (uma fração)";
        // 5/3 = 1,666…, so cutting after one decimal gives 1,6 while rounding gives 1,7. A
        // truncation counts as wrong, not as approximate.
        QTest::newRow("a truncation named") << "3|1|2 / 0|2/3|1/3 / 0|1/3|1,6"
                                            << "|" << QChar(',') << "RRRRRRRRW|.."
                                            << "1 elemento errado de 9"
                                            << "a₃₃: errado (“1,6”), 1,6 é truncado; arredondado seria 1,7";
        // The note writes its numbers with the separator in use, here 0.7 and not 0,7.
        QTest::newRow("a truncation, point separator")
            << "3|1|2 / 0|0.6|1/3 / 0|1/3|5/3"
            << "|" << QChar('.') << "RRRRWRRRR|.."
            << "1 elemento errado de 9"
            << "a₂₂: errado (“0.6”), 0.6 é truncado; arredondado seria 0.7";
        // 1/3 lies nearer to 0,3 than to 0,4, and cutting it would not give 0,4 either, so the
        // note differs from that of a truncation.
        QTest::newRow("rounded the wrong way") << "3|1|2 / 0|2/3|0,4 / 0|1/3|5/3"
                                               << "|" << QChar(',') << "RRRRRWRRR|.."
                                               << "1 elemento errado de 9"
                                               << "a₂₃: errado (“0,4”), 0,4 não está bem arredondado; "
                                                  "arredondado seria 0,3";
        // For 2/3, one decimal gives 0,6 by cutting and 0,7 by rounding. 0,5 is neither, so it
        // gets no explanation.
        QTest::newRow("a decimal too far") << "3|1|2 / 0|0,5|1/3 / 0|1/3|5/3"
                                           << "|" << QChar(',') << "RRRRWRRRR|.."
                                           << "1 elemento errado de 9"
                                           << "a₂₂: errado (“0,5”)";
        QTest::newRow("unreadable") << "3|1|2 / 0|1/0|1/3 / 0|1/3|cinco"
                                    << "|" << QChar(',') << "RRRRURRRU|.."
                                    << "2 elementos errados de 9"
                                    << "a₂₂: ilegível (“1/0”), “1/0” não é um número";
        // An empty element is an error, unlike an empty multiplier, which merely stays blank.
        QTest::newRow("empty element") << "3|1|2 / 0||1/3 / 0|1/3|5/3"
                                       << "|" << QChar(',') << "RRRRURRRR|.."
                                       << "1 elemento errado de 9"
                                       << "a₂₂: ilegível, a₂₂ está em branco";
        QTest::newRow("pivot row changed") << "3|1|1 / 0|2/3|1/3 / 0|1/3|5/3"
                                           << "|" << QChar(',') << "RRWRRRRRR|.."
                                           << "1 elemento errado de 9"
                                           << "L₁: a linha do pivô mudou; ela não muda nesta etapa";
        // The typed row is L₂ + (1/3)·L₁, that is 1 + 1, 1 + 1/3 and 1 + 2/3. The list names the
        // row's single cause ahead of the separate elements.
        QTest::newRow("added instead of subtracted")
            << "3|1|2 / 2|4/3|5/3 / 0|1/3|5/3"
            << "|" << QChar(',') << "RRRWWWRRR|.."
            << "3 elementos errados de 9"
            << "L₂: somou em vez de subtrair; a operação é L₂ ← L₂ − "
               "m₂₁·L₁";
        // The same row as in the case before, but a typed multiplier of −1/3 explains it: 1 −
        // (−1/3)·3 = 2. The message therefore blames the multiplier and not the operation.
        QTest::newRow("multiplier's sign") << "3|1|2 / 2|4/3|5/3 / 0|1/3|5/3"
                                           << "-1/3|" << QChar(',') << "RRRWWWRRR|W."
                                           << "3 elementos errados de 9; 1 multiplicador errado"
                                           << "L₂: segue o m₂₁ digitado, que tem o sinal trocado";
        // The row is L₃ − 1·L₁, where m₃₁ is 2/3. Having found a wrong multiple of the right row,
        // the message points to the multiplier.
        QTest::newRow("another multiple of the pivot's row")
            << "3|1|2 / 0|2/3|1/3 / -1|0|1"
            << "|" << QChar(',') << "RRRRRRWWW|.."
            << "3 elementos errados de 9"
            << "L₃: subtraiu um múltiplo de L₁, mas não m₃₁ vezes; confira m₃₁ = a₃₁/a₁₁";
        // The row is L₃ − 2·L₂ taken from the original matrix: 2 − 2, 1 − 2 and 3 − 2. Its first
        // element happens to be the right 0, so only two are wrong.
        QTest::newRow("wrong pivot row") << "3|1|2 / 0|2/3|1/3 / 0|-1|1"
                                         << "|" << QChar(',') << "RRRRRRRWW|.."
                                         << "2 elementos errados de 9"
                                         << "L₃: usou L₂ em vez da linha do pivô, L₁; a operação é L₃ ← L₃ − "
                                            "m₃₁·L₁";
        QTest::newRow("a row left as it was") << "3|1|2 / 0|2/3|1/3 / 2|1|3"
                                              << "|" << QChar(',') << "RRRRRRWWW|.."
                                              << "3 elementos errados de 9"
                                              << "L₃: ficou como estava; falta L₃ ← L₃ − m₃₁·L₁";
        // The typed 3 is a₁₁/a₂₁ = 3/1, where a₂₁/a₁₁ = 1/3 is due. The elements are judged on
        // their own and stay right.
        QTest::newRow("multiplier inverted") << "3|1|2 / 0|2/3|1/3 / 0|1/3|5/3"
                                             << "3|2/3" << QChar(',') << "RRRRRRRRR|WR"
                                             << "Todos os 9 elementos certos; 1 multiplicador errado"
                                             << "m₂₁: errado (“3”), invertido: a₂₁/a₁₁, não a₁₁/a₂₁";
        // The table compares only the first line of the list, so the changed sign of the second
        // multiplier shows in the marks alone.
        QTest::newRow("two multipliers wrong") << "3|1|2 / 0|2/3|1/3 / 0|1/3|5/3"
                                               << "1|-2/3" << QChar(',') << "RRRRRRRRR|WW"
                                               << "Todos os 9 elementos certos; 2 multiplicadores errados"
                                               << "m₂₁: errado (“1”)";
        QTest::newRow("point separator") << "3|1.0|2 / 0|2/3|1/3 / 0|0.5/1.5|5/3"
                                         << "|" << QChar('.') << "RRRRRRRRR|.."
                                         << "Todos os 9 elementos certos"
                                         << "";
        // A point is not taken as a decimal or a thousands mark while the comma is the separator,
        // so the cell is unreadable even though its value would fit.
        QTest::newRow("point under comma") << "3|1.0|2 / 0|2/3|1/3 / 0|1/3|5/3"
                                           << "|" << QChar(',') << "RURRRRRRR|.."
                                           << "1 elemento errado de 9"
                                           << "a₁₂: ilegível (“1.0”), “1.0” não é um número";
    }
    void firstStage()
    {
        QFETCH(QString, entries);
        QFETCH(QString, multipliers);
        QFETCH(QChar, separator);
        QFETCH(QString, marks);
        QFETCH(QString, count);
        QFETCH(QString, line);
        // A new practice for each row of the table, so no errors, hints or answers carry over from
        // the one before.
        core::Practice practice = practiceOf(kThirds);
        QCOMPARE(q(practice.title()), QStringLiteral("Etapa 1 de 2: pivô a₁₁ = 3"));
        const core::StageCheck check
            = practice.check({ cellsOf(entries), cellsOf(multipliers) }, char(separator.unicode()));
        QCOMPARE(marksOf(check), marks);
        QCOMPARE(q(check.count()), count);
        const std::vector<core::CheckLine> lines = check.lines();
        // A check without errors has no lines, so the empty case is answered before front() is
        // called.
        QCOMPARE(lines.empty() ? QString() : q(lines.front().text), line);
        QCOMPARE(practice.canGoOn(), check.right());
        // Blank multipliers do not hinder the stage; a wrong, approximate or unreadable mark in
        // either part does.
        QCOMPARE(check.right(),
            !marks.contains(QLatin1Char('W')) && !marks.contains(QLatin1Char('A'))
                && !marks.contains(QLatin1Char('U')));
    }

    // Dica goes a step further for the same row, the values last; another row starts again.
    void hintsInSteps()
    {
        core::Practice practice = practiceOf(QStringLiteral("2|1|1 / 4|3|3 / 8|7|9"));
        // The row L₂ should be 0|1|1, so a₂₃ = 2 is the only error, and the hints that follow are
        // about L₂ and that element.
        practice.check({ cellsOf(QStringLiteral("2|1|1 / 0|1|2 / 0|3|5")), { "", "" } }, ',');
        const QStringList expected {
            QStringLiteral("Dica 1 de 3: L₂ ← L₂ − m₂₁·L₁, com m₂₁ = a₂₁/a₁₁: zera a₂₁ subtraindo de L₂ a "
                           "linha do pivô L₁ vezes m₂₁."),
            QStringLiteral("Dica 2 de 3: m₂₁ = 4/2; a₂₃ = 3 − (4/2)·1."),
            QStringLiteral("Dica 3 de 3: m₂₁ = 2: L₂ ← L₂ − 2·L₁; a₂₃ = a₂₃ − m₂₁·a₁₃ = 3 − 2·1 = 1."),
            QStringLiteral("Dica 3 de 3: m₂₁ = 2: L₂ ← L₂ − 2·L₁; a₂₃ = a₂₃ − m₂₁·a₁₃ = 3 − 2·1 = 1."),
        };
        for (const QString& hint : expected)
            QCOMPARE(q(practice.hint()), hint);
        // Now L₂ is right and a₃₃ = 4 is wrong, since 9 − 4·1 = 5. The hint moves to L₃ and begins
        // at its first step, which brings the count to 5, the repeated last step included.
        practice.check({ cellsOf(QStringLiteral("2|1|1 / 0|1|1 / 0|3|4")), { "", "" } }, ',');
        QVERIFY(q(practice.hint()).startsWith(QStringLiteral("Dica 1 de 3: L₃ ← L₃ − m₃₁·L₁")));
        QVERIFY(q(practice.summary()).contains(QStringLiteral("Dicas: 5.")));
        // Mostrar etapa: every formula, with its values.
        const std::vector<std::string> worked = practice.workedLines();
        QCOMPARE(q(worked.front()), QStringLiteral("L₂ ← L₂ − 2·L₁, com m₂₁ = a₂₁/a₁₁ = 4/2 = 2"));
        QVERIFY(std::find(worked.begin(), worked.end(), "a₃₃ = a₃₃ − m₃₁·a₁₃ = 9 − 4·1 = 5") != worked.end());
        QCOMPARE(worked.size(), std::size_t(8));
    }

    // A whole session: a mistake, a hint, back and forth with the answers kept, a stage shown,
    // the determinant with the wrong sign first.
    void session()
    {
        // The first stage leaves 0|0|1 and 0|1|−8, so the second pivot is 0 and an exchange
        // becomes necessary.
        core::Practice practice = practiceOf(QStringLiteral("1|2|3 / 2|4|7 / 3|7|1"));
        QVERIFY(practice.check({ cellsOf(QStringLiteral("1|2|3 / 0|0|1 / 0|1|-7")), { "", "" } }, ',')
                    .wrongEntries
            == 1);
        QVERIFY(q(practice.hint()).startsWith(QStringLiteral("Dica 1 de 3: L₃ ← L₃ − m₃₁·L₁")));
        QVERIFY(!practice.canGoOn());
        // One multiplier typed and the other blank is enough for a right stage, and the typed one
        // is kept with the answer.
        QVERIFY(
            practice.check({ cellsOf(QStringLiteral("1|2|3 / 0|0|1 / 0|1|-8")), { "2", "" } }, ',').right());
        practice.next();
        // A zero pivot: L₃ is the only row that can take its place.
        QVERIFY(practice.exchangePending());
        // Rows count from 0 here, so 2 stands for L₃; −1 says that no row can be exchanged, which
        // is wrong as long as a candidate exists.
        QCOMPARE(practice.exchangeCandidates(), std::vector<int> { 2 });
        QVERIFY(!practice.chooseExchange(-1).right);
        const core::ExchangeCheck exchange = practice.chooseExchange(2);
        QVERIFY(exchange.right);
        QCOMPARE(q(exchange.message),
            QStringLiteral(
                "Certo: L₂ ↔ L₃; o novo pivô é a₂₂ = 1. Cada troca muda o sinal do determinante."));
        QCOMPARE(q(practice.title()), QStringLiteral("Etapa 2 de 2: pivô a₂₂ = 1 (L₂ ↔ L₃)"));
        // After the exchange a₃₂ is already 0, so the multiplier is 0, and the operation is listed
        // all the same.
        QCOMPARE(q(practice.operations().at(0)), QStringLiteral("L₃ ← L₃ − 0·L₂"));
        // The answer starts from the rows as exchanged.
        QCOMPARE(practice.answer(1).entries,
            (std::vector<std::string> { "1", "2", "3", "0", "1", "-8", "0", "0", "1" }));
        // keep() stores what is typed without checking it. The 9 is wrong, 1 is due, but it comes
        // back after going to the previous stage and adds nothing to the errors counted.
        practice.keep({ cellsOf(QStringLiteral("1|2|3 / 0|1|-8 / 0|0|9")), { "" } });
        practice.back();
        QCOMPARE(practice.current(), 0);
        QVERIFY(practice.canGoOn()); // checked right before, unchanged
        QCOMPARE(practice.answer(0).multipliers.at(0), std::string("2"));
        practice.next();
        QCOMPARE(practice.answer(1).entries.at(8), std::string("9"));
        // The shown stage replaces the stored 9 with the true value and allows the next step
        // without a check.
        const core::StageAnswer shown = practice.show();
        QCOMPARE(shown.entries.at(8), std::string("1"));
        practice.next();
        QVERIFY(practice.atEnd());
        QCOMPARE(practice.exchanges(), 1);
        QCOMPARE(q(practice.determinantHint()), QStringLiteral("det A = −(1·1·1) = −1 (1 troca de linhas)"));
        // The product of the pivots is 1, and the single exchange makes the determinant −1. Typing
        // 1 has the right size, so only the sign is reported.
        const core::DeterminantCheck sign = practice.checkDeterminant("1", ',');
        QVERIFY(sign.signOnly);
        QCOMPARE(q(sign.entry.note),
            QStringLiteral("o sinal; cada troca de linhas muda o sinal do determinante (houve 1 troca)"));
        // Spaces around the number and an unreduced fraction are accepted, as elsewhere in the
        // practice.
        QCOMPARE(int(practice.checkDeterminant(" -2/2 ", ',').entry.mark), int(core::Mark::Right));
        // Solved holds although a wrong determinant came first; that attempt is counted in the
        // summary as an error corrected. The determinant's hint is not added to the one hint
        // counted.
        QVERIFY(practice.solved());
        // Corrected: a₃₃ and the choice of no row in stage 1; the determinant's sign.
        QCOMPARE(q(practice.summary()),
            QStringLiteral(
                "Exercício resolvido: det A = −1.\nEtapas: 2 de 2.\nErros corrigidos: 3.\nDicas: 1.\n"
                "Etapas mostradas: 1."));
        // The text quotes the typed answer with its columns aligned to the right, and lists only
        // the multiplier that was filled in. At the end it keeps the student's own "-2/2".
        const QString worked = q(practice.workedText());
        QVERIFY2(
            worked.contains(QStringLiteral("Etapa 1:\n  L₂ ← L₂ − 2·L₁\n  L₃ ← L₃ − 3·L₁\n"
                                           "  Resposta (certa):\n    1  2   3\n    0  0   1\n    0  1  -8\n"
                                           "  Multiplicadores: m₂₁ = 2\n")),
            qPrintable(worked));
        QVERIFY2(
            worked.contains(QStringLiteral("Etapa 2:\n  L₂ ↔ L₃ (o pivô a₂₂ era 0)\n")), qPrintable(worked));
        QVERIFY2(worked.endsWith(QStringLiteral("Resposta: -2/2 (certa)\n")), qPrintable(worked));
    }

    // Copied before the last stage, the worked exercise names no product of pivots it has not
    // reached; at the end it names the true one.
    void workedTextWritesOnlyTheDeterminantItHas()
    {
        // An order 2 matrix has a single stage, so one show() and one next() reach the end, with
        // pivots 2 and 3 − 2·2 … as the text gives, 2 and 1.
        core::Practice practice = practiceOf(QStringLiteral("2|1 / 4|3"));
        QVERIFY2(!q(practice.workedText()).contains(QStringLiteral("det A")), qPrintable(q(practice.workedText())));
        practice.show();
        practice.next();
        QVERIFY(practice.atEnd());
        const QString worked = q(practice.workedText());
        QVERIFY2(worked.contains(QStringLiteral("Determinante: det A = 2·1 = 2\n")), qPrintable(worked));
    }

    // A zero pivot with nothing below it: no exchange helps, and the determinant is 0.
    void zeroColumn()
    {
        // The second and third rows are 2 and 3 times the first in their first two columns, so the
        // first stage leaves 0 in both a₂₂ and a₃₂.
        core::Practice practice = practiceOf(QStringLiteral("1|2|3 / 2|4|7 / 3|6|1"));
        practice.show();
        practice.next();
        QVERIFY(practice.exchangePending());
        QVERIFY(practice.exchangeCandidates().empty());
        QVERIFY(!practice.chooseExchange(2).right);
        // Saying that no row helps is right here and ends the exercise at once, without a second
        // stage to fill in.
        QVERIFY(practice.chooseExchange(-1).right);
        QVERIFY(practice.atEnd());
        // The matrix is still there at the end, as the first stage left it: a₃₃ = 1 − 3·3 = −8.
        QCOMPARE(practice.before().size(), std::size_t(9));
        QCOMPARE(practice.before()[8], mpq_class(-8));
        QCOMPARE(int(practice.checkDeterminant("0", ',').entry.mark), int(core::Mark::Right));
        // For 0 there is no opposite sign to confuse, so the flag must stay off.
        QCOMPARE(int(practice.checkDeterminant("0", ',').signOnly), 0);
    }

    // Random sessions on small grids full of zeros, every command in any order: the texts are
    // always there to show, and the end always accepts the determinant's own value.
    // Partial pivoting: the pivot's row chosen at every stage, a wrong choice named with the
    // largest entry, the answer starting from the rows exchanged.
    void partialPivoting()
    {
        core::PracticeRules rules;
        rules.partialPivoting = true;
        core::Practice practice = practiceOf(QStringLiteral("2|1|1 / 4|3|3 / 8|7|9"), rules);
        QVERIFY(practice.choosingPivot());
        QCOMPARE(practice.exchangeCandidates(), (std::vector<int> { 0, 1, 2 }));
        // Keeping the first row would do for plain elimination, as its entry 2 is not 0, but
        // partial pivoting asks for the largest absolute value, 8.
        core::ExchangeCheck choice = practice.chooseExchange(0);
        QVERIFY(!choice.right);
        QCOMPARE(q(choice.message), QStringLiteral("Errado: o maior |aᵢ₁| é 8, na linha 3."));
        choice = practice.chooseExchange(2);
        QVERIFY(choice.right);
        QCOMPARE(q(choice.message),
            QStringLiteral(
                "Certo: o maior |aᵢ₁| é 8, na linha 3; L₁ ↔ L₃, e o determinante troca de sinal."));
        QVERIFY(!practice.exchangePending());
        QCOMPARE(q(practice.answer(0).entries.front()), QStringLiteral("8"));
        core::StageAnswer answer = practice.show();
        // Index 5 is a₂₃ counted row by row. After the exchange the multiplier is 4/8, so the
        // right value is 3 − (1/2)·9 = −3/2.
        answer.entries[5] = "3"; // a₂₃ left as it was
        const core::StageCheck wrong = practice.check(answer, ',');
        QCOMPARE(wrong.wrongEntries, 1);
        QCOMPARE(q(wrong.entries[5].expectedText), QStringLiteral("-3/2"));
        // The altered answer has failed its check, so the stage is shown again before going on.
        practice.show();
        practice.next();
        // |−1/2| against |−3/4|: the pivot's row stays where it is only when it holds the largest.
        QVERIFY(practice.choosingPivot());
        choice = practice.chooseExchange(1);
        QCOMPARE(q(choice.message), QStringLiteral("Errado: o maior |aᵢ₂| é 3/4, na linha 3."));
        QVERIFY(practice.chooseExchange(2).right);
        practice.show();
        practice.next();
        QVERIFY(practice.atEnd());
        QCOMPARE(practice.exchanges(), 2);
        // The two exchanges cancel in the sign: 8·(−3/4)·(−2/3) = 4.
        QCOMPARE(q(core::fractionText(practice.determinant())), QStringLiteral("4"));
        QVERIFY(q(practice.workedText()).contains(QStringLiteral("L₂ ↔ L₃ (pivoteamento parcial)")));
    }

    // t = 3 with rounding: the entries and multipliers are those of the t-digit elimination; the
    // exact value is wrong there, and one unit off in the last digit is named.
    void threeDigits()
    {
        core::PracticeRules rules;
        rules.digits = 3;
        core::Practice practice = practiceOf(QStringLiteral("0,001|4|2 / 3|2|2 / 4|3|3"), rules);
        // Given numbers are written with all three significant digits too, so 0,001 appears as
        // 0,00100.
        QCOMPARE(q(practice.answer(0).entries.front()), QStringLiteral("0,00100"));
        core::StageAnswer answer = practice.show();
        // m₂₁ = 3/0,001 = 3000 and 2 − 3000·4 = −11998, which in three digits is −1,20E4.
        QCOMPARE(q(answer.entries[4]), QStringLiteral("-1,20E4"));
        answer.entries[4] = "-11998"; // exact, but not in three digits
        // Written without an exponent, 3000 still counts as right, since the value decides and not
        // the notation.
        answer.multipliers[0] = "3000";
        core::StageCheck check = practice.check(answer, ',');
        QCOMPARE(check.wrongEntries, 1);
        QCOMPARE(check.entries[4].mark, core::Mark::Wrong);
        QCOMPARE(check.multipliers[0].mark, core::Mark::Right);
        practice.show();
        practice.next();
        answer = practice.show();
        QCOMPARE(q(answer.multipliers[0]), QStringLiteral("1,33"));
        // The second stage works on the rounded numbers: −8000 − 1,33·(−6000) = −8000 + 7980 =
        // −20.
        QCOMPARE(q(answer.entries[8]), QStringLiteral("-20,0"));
        answer.multipliers[0] = "1,34";
        check = practice.check(answer, ',');
        // One unit off in the last digit is approximate and not wrong, but it still keeps the
        // stage from being right.
        QCOMPARE(check.approximateMultipliers, 1);
        QVERIFY(!check.right());
        QVERIFY(q(check.multipliers[0].line()).contains(QStringLiteral("o certo é 1,33")));
        QCOMPARE(
            q(check.multipliers[0].note), QStringLiteral("arredondamento no último dígito: o certo é 1,33"));
        practice.show();
        practice.next();
        QVERIFY(practice.atEnd());
        // The determinant is the one the rounded pivots give, 0,001·(−12000)·(−20) = 240. Exact
        // arithmetic on the same matrix gives −2, so the two must not be mixed here.
        QCOMPARE(q(core::fractionText(practice.determinant())), QStringLiteral("240"));
    }

    // Runs sessions of 40 random commands without regard to whether a command fits the current
    // state, so each one has to cope with being called at the wrong moment.
    void anyOrderOfCommands()
    {
        qInfo("%s", reference::seedNote().c_str());
        auto random = reference::generatorFor(0x2727);
        // Entries from −2 to 2 make zero pivots and zero columns frequent, and order 1 is included
        // as the smallest case.
        std::uniform_int_distribution<int> order(1, 4), entry(-2, 2), action(0, 7);
        for (int session = 0; session < reference::casesOf(2000); ++session) {
            const int n = order(random);
            std::vector<mpq_class> m;
            for (int i = 0; i < n * n; ++i)
                m.emplace_back(entry(random));
            core::Practice p(m, n);
            const std::string where = "session " + std::to_string(session) + " " + reference::seedNote();
            for (int step = 0; step < 40; ++step) {
                // The matrix keeps its n·n elements in each state reached, at the end and while an
                // exchange is pending too.
                QVERIFY2(p.before().size() == std::size_t(n * n), where.c_str());
                QVERIFY2(
                    !p.title().empty() && !p.summary().empty() && !p.workedText().empty(), where.c_str());
                switch (action(random)) {
                case 0: {
                    // The multipliers are left as an empty list, not as blank texts, so check()
                    // also meets an answer without them.
                    core::StageAnswer answer;
                    for (int i = 0; i < n * n; ++i)
                        answer.entries.push_back(std::to_string(entry(random)));
                    p.check(answer, ',');
                    break;
                }
                case 1:
                    p.show();
                    break;
                case 2:
                    p.hint();
                    break;
                case 3:
                    p.next();
                    break;
                case 4:
                    p.back();
                    break;
                case 5:
                    // The range takes in −1, the answer that no row helps, and rows that may not
                    // be candidates; the call is made even if no exchange is pending.
                    p.chooseExchange(std::uniform_int_distribution<int>(-1, n - 1)(random));
                    break;
                case 6:
                    p.operations(), p.symbolicOperations(), p.multiplierNames();
                    break;
                default: {
                    // The determinant is asked for only once the stages are done. This break
                    // leaves the switch, and the session goes on with its next command.
                    if (!p.atEnd())
                        break;
                    // The exact value goes back in as text, a whole number or a fraction such as
                    // −3/2, and has to be accepted whatever mistakes the session made before.
                    const core::DeterminantCheck check = p.checkDeterminant(p.determinant().get_str(), ',');
                    QVERIFY2(check.entry.mark == core::Mark::Right, where.c_str());
                }
                }
            }
        }
    }

    void generator_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("exchange");
        for (int n = 2; n <= 4; ++n) {
            QTest::addRow("order %d", n) << n << false;
            QTest::addRow("order %d, one exchange", n) << n << true;
        }
    }
    // Every exercise drawn is one: the exact elimination's pivots are not 0 (or it makes exactly
    // one exchange), and no multiplier or entry has a denominator above 12.
    void generator()
    {
        QFETCH(int, order);
        QFETCH(bool, exchange);
        qInfo("%s", reference::seedNote().c_str());
        // Mixing order and exchange into the seed gives the six table rows different bases; order
        // 3 with an exchange uses 3·2 + 1 = 7.
        const std::uint64_t base = reference::testSeed() ^ std::uint64_t(order * 2 + exchange);
        for (int s = 0; s < reference::casesOf(10000); ++s) {
            // A new generator for each case lets the seed printed on failure reproduce that one
            // exercise without running those before it.
            core::ExerciseGenerator random(base + std::uint64_t(s));
            const std::vector<int> m = core::drawExercise({ order, exchange }, random);
            const std::string where
                = "seed " + std::to_string(base + std::uint64_t(s)) + " " + reference::seedNote();
            QVERIFY2(int(m.size()) == order * order, where.c_str());
            std::vector<mpq_class> q;
            for (int v : m) {
                QVERIFY2(v >= -9 && v <= 9, where.c_str());
                q.emplace_back(v);
            }
            // The row taken at a zero pivot is the first one below with a non-zero entry, so the
            // number of exchanges is fixed by the matrix and can be compared exactly.
            const core::ExactElimination e
                = core::eliminateExactly(q, order, core::RowExchange::FirstNonZeroBelow);
            // Here −1 means that no pivot was left at 0. A non-zero determinant also rules out a
            // last pivot of 0, which no elimination stage would divide by.
            QVERIFY2(e.zeroPivot == -1 && e.exchanges == (exchange ? 1 : 0) && sgn(e.determinant) != 0,
                where.c_str());
            for (const auto& stage : e.stages) {
                for (const mpq_class& x : stage.multipliers)
                    QVERIFY2(cmp(x.get_den(), 12) <= 0, where.c_str());
                for (const mpq_class& x : stage.after)
                    QVERIFY2(cmp(x.get_den(), 12) <= 0, where.c_str());
            }
            // The generator's own test of an exercise has to agree with what the exact elimination
            // has just shown.
            QVERIFY2(core::isExercise(m, order, exchange ? 1 : 0), where.c_str());
        }
        // Equal seeds must draw equal exercises, otherwise the seeds named in the messages could
        // not bring a failing case back.
        core::ExerciseGenerator a(7), b(7);
        QVERIFY(core::drawExercise({ order, exchange }, a) == core::drawExercise({ order, exchange }, b));
    }
};

// No application object is created for these tests. The generated .moc is included after the class
// because Q_OBJECT is used inside a .cpp file.
QTEST_APPLESS_MAIN(TestPractice)
#include "tst_practice.moc"
