// The printed register and the membership cards, read back from the PDFs they render to.

#include "archive/archives.h"
#include "common/programsettings.h"
#include "deskoutputs/deskoutputs.h"
#include "deskoutputs/registerperioddialog.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "output/reportrenderer.h"
#include "tests/deskoutputs/registerfixture.h"
#include "tests/output/reportpdftext.h"
#include "tests/support/testenvironment.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

// Prints through the real print calls into one PDF inside the test's environment, then reads the
// text and the places of its lines back and compares them with what was stored. Each test begins
// with empty data: init() makes the environment before it sends the output into it, and cleanup()
// takes both away again. The two register tests share printRegister(), which answers the period
// dialog and hands back the PDF's text. The cards' test stores its shooters and prints them by
// record number.
class TestDeskPrints : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_env = std::make_unique<TestEnvironment>();
        ReportOutput::setTestPdf(m_env->file(QStringLiteral("stampa.pdf")));
    }
    // The list of requests is cleared because it outlives a test: printRegister() accepts exactly
    // one request, so one left over from an earlier test would make it return nothing.
    void cleanup() {
        ReportOutput::setTestPdf(QString());
        ReportOutput::clearRequests();
        m_env.reset();
    }
    void registerOfAPeriod();
    void registerOfAnEmptyDay();
    void membershipCards();

private:
    PdfText printRegister(QDate from, QDate to);
    std::unique_ptr<TestEnvironment> m_env;
};

namespace {
// All the dates of these tests fall in December 2026, so the day of the month is enough to name
// one.
QDateTime at(int day, int hour, int minute) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

// The sequence numbers of the printed rows, page by page in reading order.
QList<int> printedSequences(const PdfText& pdf) {
    // A row counts only where a line begins with its number and one of the four kinds, as in "2
    // Ingresso". The further lines of a row whose note wraps, the column headers and the foot do
    // not begin so, and a tall row is counted once.
    static const QRegularExpression row(
        QStringLiteral("^(\\d+) (Ingresso|Uscita|Correzione|Annullamento)\\b"));
    QList<int> numbers;
    for (const PdfLine& line : pdf.lines) {
        const QRegularExpressionMatch match = row.match(line.text);
        if (match.hasMatch())
            numbers.append(match.captured(1).toInt());
    }
    return numbers;
}
} // namespace

PdfText TestDeskPrints::printRegister(QDate from, QDate to) {
    // The handler is pushed before PrintRegister() because the period dialog is modal: it has to
    // be filled in and confirmed while that call is still running.
    Modal::pushHandler([from, to](QDialog& dialog) {
        auto* period = qobject_cast<RegisterPeriodDialog*>(&dialog);
        QVERIFY(period);
        QCOMPARE(period->windowTitle(), QStringLiteral("Stampa registro"));
        period->txtDal->setDate(from);
        period->txtAl->setDate(to);
        QTest::mouseClick(period->btnConferma, Qt::LeftButton);
    });
    PrintRegister(nullptr);
    // QVERIFY returns without a value, so it cannot stand in a function that returns a PdfText. An
    // empty result is handed back instead unless there was exactly one request and it was a
    // preview.
    if (ReportOutput::requests().size() != 1 || !ReportOutput::requests().first().preview)
        return {};
    return ReadPdfText(m_env->file(QStringLiteral("stampa.pdf")));
}

void TestDeskPrints::registerOfAPeriod() {
    ProgramSettings::setValue(QStringLiteral("Registro/NomePoligono"),
                              QStringLiteral("Tiro a Segno Val di Sole"));
    // What is appended here gets the numbers 1 to 66: 1 on the 14th, 2 to 33 on the 15th, 34 to 65
    // on the 16th and 66 on the 17th. Only the 64 of the two middle days are expected on paper.
    QList<int> expected;
    {
        AttendanceRegister reg;
        reg.Open();
        AppendAt(
            reg, at(14, 9, 0), EntryKind::Ingresso, 0,
            MemberFields(QStringLiteral("Prima Delperiodo"), QStringLiteral("1"), QStringLiteral("Pistola")));
        for (int day : {15, 16}) {
            for (int i = 0; i < 30; ++i) {
                auto fields = MemberFields(QStringLiteral("Tiratore%1 Giorno%2").arg(i).arg(day),
                                           QString::number(100 + i), QStringLiteral("Carabina"));
                if (i == 7) // a row of several lines
                    fields.insert(RegisterFields::Note,
                                  QStringLiteral("Una nota lunga che va a capo pi\u00F9 volte "
                                                 "nella sua colonna del registro stampato"));
                expected.append(
                    static_cast<int>(AppendAt(reg, at(day, 8, i), EntryKind::Ingresso, 0, fields).sequence));
            }
            // The day's first entrance is 30 places from the end of the list at this point. On the
            // 15th the list holds 30 numbers and index 0 gives 2; on the 16th it holds 62 and
            // index 32 gives 34.
            const quint64 first = static_cast<quint64>(expected.at(expected.size() - 30));
            expected.append(static_cast<int>(AppendAt(reg, at(day, 12, 0), EntryKind::Uscita, first,
                                                      {{RegisterFields::Motivo, QStringLiteral("Fine")}})
                                                 .sequence));
            // The annulment refers to the day's second entrance, number 3 or 35. That entrance
            // stays in the expected list, since an annulled entry is still printed beside the row
            // that annuls it.
            expected.append(static_cast<int>(AppendAt(reg, at(day, 12, 5), EntryKind::Annullamento, first + 1,
                                                      {{RegisterFields::Motivo, QStringLiteral("Doppione")}})
                                                 .sequence));
        }
        AppendAt(
            reg, at(17, 9, 0), EntryKind::Ingresso, 0,
            MemberFields(QStringLiteral("Dopo Ilperiodo"), QStringLiteral("2"), QStringLiteral("Pistola")));
    }
    // The check runs once the block above has ended the register object's life. Its count and last
    // hash are what the foot of the print is compared with below.
    const ChainCheck chain = AttendanceRegister::Verify(m_env->file(AttendanceRegister::fileName()));
    QCOMPARE(chain.result, ChainCheck::Result::Intact);
    Clock::setFixed(at(17, 10, 30));

    const PdfText pdf = printRegister(QDate(2026, 12, 15), QDate(2026, 12, 16));
    QVERIFY(pdf.pages >= 2);
    QCOMPARE(ReportOutput::requests().first().pages, pdf.pages);
    // Every page: the range's name, the period, the column headers and its number.
    for (int page = 0; page < pdf.pages; ++page) {
        QStringList texts;
        for (const PdfLine& line : pdf.onPage(page))
            texts.append(line.text);
        QVERIFY2(texts.contains(QStringLiteral("Tiro a Segno Val di Sole")),
                 qPrintable(QString::number(page)));
        QVERIFY(texts.contains(QStringLiteral("Registro delle presenze dal 15/12/2026 al 16/12/2026")));
        QVERIFY(texts.contains(
            QStringLiteral("N. Tipo Data e ora Nominativo Tessera n. Postazione Disciplina Armi Note")));
        const QString number = QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(pdf.pages);
        // The number is looked for at the end of a line, so other text may stand before it; the
        // heading lines above must match whole.
        QVERIFY2(
            std::any_of(texts.cbegin(), texts.cend(), [&](const QString& t) { return t.endsWith(number); }),
            qPrintable(number));
    }
    // The period's entries, each once, in order; the days around it left out.
    QCOMPARE(printedSequences(pdf), expected);
    QVERIFY(!pdf.find(QStringLiteral("Prima Delperiodo")));
    QVERIFY(!pdf.find(QStringLiteral("Dopo Ilperiodo")));
    // An exit names the entrance it closes and the shooter.
    const PdfLine* exit = pdf.find(QStringLiteral("Uscita (voce n. 2)"));
    QVERIFY(exit);
    QVERIFY(exit->text.contains(QStringLiteral("Tiratore0 Giorno15")));
    // The foot of the last page: the count and the check value of the whole register.
    const PdfLine* check = pdf.find(QStringLiteral("Valore di controllo del registro:"));
    QVERIFY(check);
    // Pages count from 0 here, so the last one is pages - 1.
    QCOMPARE(check->page, pdf.pages - 1);
    QVERIFY(check->text.endsWith(QString::fromLatin1(chain.lastHash.toHex().toUpper())));
    const PdfLine* count = pdf.find(QStringLiteral("Voci stampate:"));
    QVERIFY(count);
    // The two numbers differ, 64 printed against 66 stored, because the entries of the 14th and
    // the 17th count only in the second.
    QCOMPARE(
        count->text,
        QStringLiteral("Voci stampate: %1. Voci nel registro: %2.").arg(expected.size()).arg(chain.entries));
}

// Nothing is appended, so the whole register is empty and words take the place of the check value.
// A period that begins and ends on the same day is headed "del" with one date, not "dal ... al".
void TestDeskPrints::registerOfAnEmptyDay() {
    // No range name set: the program's title heads the page; a day with no entry still prints its page.
    const PdfText pdf = printRegister(QDate(2026, 12, 17), QDate(2026, 12, 17));
    QCOMPARE(pdf.pages, 1);
    QVERIFY(pdf.find(QStringLiteral("Radavadi")));
    QVERIFY(pdf.find(QStringLiteral("Registro delle presenze del 17/12/2026")));
    QVERIFY(pdf.find(QStringLiteral("Pagina 1 di 1")));
    QVERIFY(pdf.find(QStringLiteral("Valore di controllo del registro: registro vuoto")));
    QVERIFY(printedSequences(pdf).isEmpty());
}

void TestDeskPrints::membershipCards() {
    {
        ShooterArchive archive;
        archive.Open();
        for (int i = 1; i <= 12; ++i) {
            TSchedaTiratore card;
            card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Socio%1 Cognome").arg(i));
            card.setText(TSchedaTiratore::Tessera, QStringLiteral("T-%1").arg(i, 4, 10, QLatin1Char('0')));
            card.setText(TSchedaTiratore::FineTes, QStringLiteral("31/12/2027"));
            archive.Append(card);
        }
        archive.Close();
    }
    // Record numbers start at 1 and follow the order of the appends, so record 11 is Socio11.
    QList<qint64> records;
    for (qint64 i = 1; i <= 12; ++i)
        records.append(i);
    PrintMembershipCards(nullptr, records);
    QVERIFY(MessageBox::shown().isEmpty());
    const PdfText pdf = ReadPdfText(m_env->file(QStringLiteral("stampa.pdf")));
    QCOMPARE(pdf.pages, 2); // ten a sheet
    for (int i = 1; i <= 12; ++i) {
        const PdfLine* name = pdf.find(QStringLiteral("Socio%1 Cognome").arg(i));
        QVERIFY(name);
        // Ten cards fill a sheet: card 10 gives 9 / 10 = 0, the first page, and card 11 gives 10 /
        // 10 = 1, the second.
        QCOMPARE(name->page, (i - 1) / 10);
        const PdfLine* number = pdf.find(QStringLiteral("T-%1").arg(i, 4, 10, QLatin1Char('0')));
        QVERIFY(number);
        QCOMPARE(number->page, name->page);
    }
    // Two cards a row, 54 mm high each.
    const PdfLine* first = pdf.find(QStringLiteral("Socio1 Cognome"));
    // Cards side by side have their names at the same height, so the reader joins them into one
    // line.
    QCOMPARE(first->text, QStringLiteral("Socio1 Cognome Socio2 Cognome"));
    const PdfLine* below = pdf.find(QStringLiteral("Socio3 Cognome"));
    // Socio3 opens the second row, so the distance between the two tops is one card's height. The
    // loop above has already found this name, so the pointer is not null.
    QVERIFY(qAbs(below->box.top() - first->box.top() - 54) < 0.5);
    QVERIFY(pdf.find(QStringLiteral("31/12/2027")));
}

// The .moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestDeskPrints)
#include "test_deskprints.moc"
