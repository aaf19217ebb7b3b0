/*
 * Gives the agenda tests a database without appointments, a clock fixed at 09:10 on kHoje and a
 * form shown offscreen. A test writes its rows with slot, opens the form, selects rows and
 * triggers menu items through the form's own handlers, then reads the result back from the tables.
 * The listing is a dataset of DmClinica that the form fills, so a row written after a search shows
 * only after the next one. Menu wiring and the copied appointment are static and outlive a form,
 * so they are set before each test and the wiring is removed after it.
 */
#pragma once
// The agenda shown offscreen with its actions wired, on days the test writes itself.
#include "frmAgendaConsulta.h"
#include "frmAgendaConsultaAcoes.h"

#include "AgendaAcoesRegras.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace AgendaTeste {

inline const QDate kHoje(2026, 3, 10); // a Tuesday
inline constexpr qint64 kJose = 1;     // the head office's demo doctor
inline constexpr qint64 kMarina = 32001;

class AgendaFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The reset includes cad_medicos, but the loop below does not empty it, because the tests
        // need its doctors. The four tables in the loop are cleared so that only rows written by
        // the test can show.
        TestDatabase::reset({"consulta", "lista_sequenciachegada", "agenda_bloqueio", "lista_espera",
                             "aguarda_desistencia_agenda", "cad_medicos"});
        db = TestDatabase::connection();
        for (const char *table : {"consulta", "lista_sequenciachegada", "agenda_bloqueio", "lista_espera"})
            exec(QStringLiteral("DELETE FROM vestrel35_clientes.%1").arg(QString::fromLatin1(table)));
        // These are static, so an appointment copied by an earlier test would still be waiting to
        // be pasted.
        frmAgendaConsulta::CCodigoTransfere = 0;
        frmAgendaConsulta::StatusTransfere.clear();
        frmAgendaConsulta::TipoAgenda = QStringLiteral("C");
        frmAgendaConsulta::registraAcoesStatus();
        frmAgendaConsulta::registraAbridores();
    }

    void TearDown() override
    {
        // The form goes first because it writes its layout file when it is destroyed; removing the
        // folder earlier would leave a file for the next test.
        form.reset();
        // The wiring is the program's (static): leave the menu as other tests expect it.
        using I = AgendaMenu::Item;
        for (I item : {I::Agendado, I::Confirmado, I::EmEspera, I::Falta, I::Cancelar, I::Copiar, I::Colar,
                       I::CriarHorario, I::AdicionarHorario, I::RemoverHorario, I::ExibirCarinhas})
            frmAgendaConsulta::removeAcao(item);
        for (const AgendaAcoes::InfoAbridor &i : AgendaAcoes::abridores())
            frmAgendaConsulta::removeAcao(i.item);
        QDir(QFileInfo(TAgendaConsulta::arquivoLayout()).absolutePath()).removeRecursively();
    }

    void exec(const QString &sql)
    {
        // A failed ASSERT leaves only this function, so the calling test goes on with the failure
        // recorded.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    QVariant scalar(const QString &sql)
    {
        // A query that finds no row gives an invalid QVariant.
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    // A slot of the agenda; a patient makes it an appointment.
    qint64 slot(qint64 medId, const QDate &day, const char *hora, const char *status, qint64 pac = 0,
                const QString &extraColumns = {}, const QString &extraValues = {}, qint64 cliId = TestSession::Matriz)
    {
        // The arg calls fill the lowest placeholder first, so their order must match the numbers.
        // With "08:30" on 2026-03-10 the combined column becomes '2026-03-10 08:30:00', so hora
        // must be hours and minutes only. Without a patient, Pac_Codigo, Con_Tipo and Op_ID are
        // NULL. extraColumns and extraValues need the same number of items, separated by commas.
        QSqlQuery q(db);
        const QString sql =
            QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, "
                           "Med_ID, Con_Status, Pac_Codigo, Con_Origem, Con_Tipo, Op_ID%1) VALUES (%2, '%3', '%4', "
                           "'%3 %4:00', %5, '%6', %7, 'C', %8, %9%10)")
                .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns)
                .arg(cliId)
                .arg(day.toString(Qt::ISODate), QString::fromLatin1(hora))
                .arg(medId)
                .arg(QString::fromLatin1(status), pac ? QString::number(pac) : QStringLiteral("NULL"),
                     pac ? QStringLiteral("'N'") : QStringLiteral("NULL"),
                     pac ? QStringLiteral("30001") : QStringLiteral("NULL"))
                .arg(extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }

    // One column of a row as stored.
    QVariant col(qint64 conCodigo, const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM vestrel35_clientes.consulta WHERE Con_Codigo=%2")
                          .arg(QString::fromLatin1(column))
                          .arg(conCodigo));
    }

    // Rows of a doctor's day at a time, as "letter" strings in key order.
    QStringList letrasAs(qint64 medId, const QDate &day, const char *hora)
    {
        // One time can hold several rows, such as a cancelled appointment and the free slot beside
        // it, hence a list.
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT Con_Status FROM vestrel35_clientes.consulta WHERE Cli_ID=1 AND Med_ID=%1 "
                              "AND Con_Data='%2' AND Con_Hora='%3' ORDER BY Con_Codigo")
                   .arg(medId)
                   .arg(day.toString(Qt::ISODate), QString::fromLatin1(hora)));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // Invalid when the appointment has no place in the arrival order.
    QVariant numeroChegada(qint64 conCodigo)
    {
        return scalar(
            QStringLiteral("SELECT Seq_Numero FROM vestrel35_clientes.lista_sequenciachegada WHERE Con_Codigo=%1")
                .arg(conCodigo));
    }

    // No number is passed: the stored procedure gives it. The variable @m fills the last argument
    // and is not read.
    void entraNaFila(qint64 conCodigo, qint64 medId)
    {
        exec(QStringLiteral("CALL vestrel35_clientes.sp_CRUD_lista_sequenciachegada('insert', 1, %1, %2, @m)")
                 .arg(conCodigo)
                 .arg(medId));
    }

    // The old form is destroyed before the login changes, because it saves its layout under the
    // login in force when it closes. A reference returned earlier is dead after this call.
    TAgendaConsulta &open(TestSession::User user = TestSession::User::FuncionarioTodos)
    {
        form.reset();
        TestSession::loginAs(user, TestSession::Matriz);
        form = std::make_unique<TAgendaConsulta>();
        form->show();
        QCoreApplication::processEvents();
        return *form;
    }

    CatalogDataset *lista() { return DmClinica->dsAgendaConsulta; }

    // Selects the listing row of the appointment, as a click on the grid does.
    void seleciona(qint64 conCodigo)
    {
        ASSERT_TRUE(lista()->locate(QStringLiteral("Con_Codigo"), conCodigo)) << conCodigo;
    }

    // Runs a menu item on the row, as the right-click menu does.
    void menu(AgendaMenu::Item item, qint64 conCodigo = 0)
    {
        // Zero keeps the row already selected. The popup handler runs before the trigger because
        // it sets the item states for the current row.
        if (conCodigo)
            seleciona(conCodigo);
        form->PopupMenu1Popup();
        form->acao(item)->trigger();
        QCoreApplication::processEvents();
    }

    // A chosen doctor and day, as a user picks them.
    void escolhe(const QString &medico, const QDate &dia)
    {
        const int i = form->lkpMedico->findText(medico);
        ASSERT_GE(i, 0) << medico.toStdString();
        // Setting the index from code does not send activated, so it is emitted by hand. The
        // search then runs once more with both day and doctor in place.
        form->Calendario->setSelectedDate(dia);
        form->lkpMedico->setCurrentIndex(i);
        Q_EMIT form->lkpMedico->activated(i);
        QCoreApplication::processEvents();
        form->btnPesquisaClick();
    }

    // Each counter shows what the table holds for the doctor's day.
    void confereContadores(qint64 medId, const QDate &day)
    {
        // Pairs each label with the status letter it counts. The query takes clinic 1 only, and
        // the total label is not checked here.
        const std::pair<QLabel *, const char *> counters[] = {
            {form->lbLivres, "H"},  {form->lbAgendados, "A"},  {form->lbConfirmados, "J"},
            {form->lbEsperas, "E"}, {form->lbPresentes, "P"},  {form->lbRealizados, "R"},
            {form->lbFaltas, "F"},  {form->lbCancelados, "C"}, {form->lbTransferidos, "T"},
        };
        for (const auto &[label, letter] : counters)
            EXPECT_EQ(label->text(),
                      scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE Cli_ID=1 AND "
                                            "Med_ID=%1 AND Con_Data='%2' AND Con_Status='%3'")
                                 .arg(medId)
                                 .arg(day.toString(Qt::ISODate), QString::fromLatin1(letter)))
                          .toString())
                << letter;
    }

    QSqlDatabase db;
    FixedClock clock{QDateTime(kHoje, QTime(9, 10))};
    ScriptedDialogs dialogs;
    // Declared last so that it would be destroyed first, while the clock and the dialogs still
    // exist.
    std::unique_ptr<TAgendaConsulta> form;
};

} // namespace AgendaTeste
