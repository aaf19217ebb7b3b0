// A patient's implants and the implants report: the two routines, the numbering, the save's
// checks and colours, and both forms driven offscreen with what they write checked in the
// database and what they print read back from the captured PDF.
#include "CapturedPrinter.h"
#include "Clock.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "ImplantesRegras.h"
#include "RegistryKit.h"
#include "ReportPreview.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "VestrelConstants.h"
#include "frmCadastroPacientes.h"
#include "frmImplantesPaciente.h"
#include "frmRelatorioImplantes.h"
#include "shell/forms/FormRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The connection the checks use, asked for by its own name, so that what a form wrote is read back
// with plain SQL instead of through the form's dataset.
QSqlDatabase dbImplantes()
{
    return TestDatabase::connection(QStringLiteral("implantes-check"));
}

// First column of the first row. A failing query fails the test and gives an invalid value, while
// a query without rows gives the text "<no row>", so a missing row is not mistaken for a NULL
// column.
QVariant dbValueImplantes(const QString &sql)
{
    QSqlQuery q(dbImplantes());
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return {};
    }
    if (!q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// Runs a statement that gives nothing back. An error is recorded as a failure but does not stop
// the test, so later checks still run on whatever state is left.
void dbExec(const QString &sql)
{
    QSqlQuery q(dbImplantes());
    if (!q.exec(sql))
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
}

// The rows a CALL gives, each as column -> value.
QList<QVariantMap> callRows(const QString &sql)
{
    // A CALL that fails also returns an empty list. The failure recorded below keeps that from
    // passing as "no rows" in the tests that expect none.
    QSqlQuery q(dbImplantes());
    QList<QVariantMap> rows;
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return rows;
    }
    while (q.next()) {
        QVariantMap m;
        // Keyed by column name, so the order of the columns does not matter to the tests. Two
        // columns of the same name would leave only the later value.
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
        rows << m;
    }
    return rows;
}

// Common ground of the database tests: fresh implant and patient tables, an employee logged in and
// both implant datasets closed. The datasets belong to the shared DmClinica and outlive any form,
// so they are closed before and after each test to keep rows from carrying over.
class Implantes : public ::testing::Test
{
protected:
    // The tables are restored before the login. The implants form is then registered, because the
    // patient registry and the report open it through the registry instead of creating it in the
    // tests.
    void SetUp() override
    {
        TestDatabase::reset({"implantes", "cad_paciente"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        DmClinica->dsImplantesPaciente->close();
        DmClinica->dsRelatorioImplantes->close();
        FormRegistry::add(Aberturas::kImplantesPaciente, frmImplantesPaciente::ImplantesPaciente);
    }
    // Undoes the set-up: the form's registration, the open datasets and the session are all shared
    // by the whole program.
    void TearDown() override
    {
        FormRegistry::remove(QStringLiteral("TImplantesPaciente"));
        DmClinica->dsImplantesPaciente->close();
        DmClinica->dsRelatorioImplantes->close();
        TestSession::logout();
    }
    // Answers the message boxes and modal forms met during a test. Being a base class member, it
    // outlives the forms held by a derived fixture.
    ScriptedDialogs dialogs;
};

// The guard text the stored routine expects as its third argument. It must match exactly: the
// lower-case form or one extra character gives no rows.
QString guarda()
{
    return QString::fromLatin1(VestrelConstants::VESTREL_IMPLANTES_GUARD);
}

} // namespace

// --- the routines -----------------------------------------------------------------------------

TEST_F(Implantes, PatientsImplantsByStatusWithTheirTexts)
{
    // Patient 35002 has two active implants, and between them they cover the texts the routine
    // builds: a side shown as ".", "Colocado" and "Retirado e Colocado", and an implant nobody has
    // altered, whose UsuAlterou is empty.
    const auto ativos = callRows(QStringLiteral("CALL sp_retornaimplantespac(1, 35002, '%1', 'A')").arg(guarda()));
    ASSERT_EQ(ativos.size(), 2);
    EXPECT_EQ(ativos.at(0).value("IDModelo").toLongLong(), 37003) << "newest first";
    EXPECT_EQ(ativos.at(0).value("UsuIncluiu").toString(), "Administrador");
    EXPECT_EQ(ativos.at(0).value("UsuAlterou").toString(), "Funcionário");
    EXPECT_EQ(ativos.at(0).value("Lado Esquerdo").toString(), ".");
    EXPECT_EQ(ativos.at(0).value("Lado Direito").toString(), "Colocado");
    EXPECT_EQ(ativos.at(0).value("Solucao Tomada").toString(), "Não renovar");
    EXPECT_EQ(ativos.at(1).value("Lado Esquerdo").toString(), "Retirado e Colocado");
    EXPECT_EQ(ativos.at(1).value("Solucao Tomada").toString(), "Agendado");
    EXPECT_EQ(ativos.at(1).value("UsuAlterou").toString(), "");

    // The last argument selects by status: 'E' gives the deleted implant 37008 of patient 35001,
    // which the 'A' list leaves out.
    const auto excluidos = callRows(QStringLiteral("CALL sp_retornaimplantespac(1, 35001, '%1', 'E')").arg(guarda()));
    ASSERT_EQ(excluidos.size(), 1);
    EXPECT_EQ(excluidos.at(0).value("IDModelo").toLongLong(), 37008);
    EXPECT_EQ(callRows(QStringLiteral("CALL sp_retornaimplantespac(1, 35003, '%1', 'A')").arg(guarda())).size(), 3);

    // Any other guard: nothing.
    for (const QString &outra : QStringList{QStringLiteral("0000000000"), guarda().toLower(), guarda() + "x", QString()})
        EXPECT_TRUE(callRows(QStringLiteral("CALL sp_retornaimplantespac(1, 35002, '%1', 'A')").arg(outra)).isEmpty())
            << qPrintable(outra);

    // The texts fit their widths.
    for (const auto &r : callRows(QStringLiteral("CALL sp_retornaimplantespac(1, 35003, '%1', 'A')").arg(guarda()))) {
        // The limits equal the lengths of known texts: "Retirado e Colocado" has 19 characters,
        // "Aguardando retorno" 18 and "Administrador" 13. A longer text would need these widths
        // revisited.
        EXPECT_LE(r.value("Lado Esquerdo").toString().size(), 19);
        EXPECT_LE(r.value("Solucao Tomada").toString().size(), 18);
        EXPECT_LE(r.value("UsuIncluiu").toString().size(), 13);
    }
}

TEST_F(Implantes, NumberOfANewImplant)
{
    // A branch implant with a high number never counts for the head office.
    dbExec("INSERT INTO implantes (pac_codigo, Imp_Numero, ImpStatus) VALUES (35012, 999, 'A')");
    // The number is proposed in two steps: `ultimoNumero` reads a row for the clinic and patient,
    // and `numeroProposto` keeps the number if that row is the patient's own or adds one if it is
    // another's. Patient 35001 keeps 101, while 35005, without one, gets 103 + 1 = 104. In the
    // branch, 999 + 1 gives 1000; had that row counted for the head office, 35005 would get 1000
    // as well.
    const struct
    {
        const char *oQue;
        const char *preparo;
        qint64 cliId;
        qint64 paciente;
        std::optional<int> numero;
    } casos[] = {
        {"the patient's own number", nullptr, 1, 35001, 101},
        {"another patient's plus one", nullptr, 1, 35005, 104},
        {"the branch's own", nullptr, 2, 35013, 1000},
        {"no implant in the clinic", "DELETE FROM implantes WHERE pac_codigo < 35010", 1, 35005, std::nullopt},
    };
    // The cases share one database and run in order. The one that deletes must stay last, since
    // the earlier ones need the rows it removes.
    for (const auto &c : casos) {
        if (c.preparo)
            dbExec(QString::fromUtf8(c.preparo));
        // With the head office's implants deleted there is no row to start from, and the proposal
        // is empty instead of a first number.
        const auto linha = ImplantesRegras::ultimoNumero(*DmClinica->UniConnectionCliente, c.cliId, c.paciente);
        EXPECT_EQ(ImplantesRegras::numeroProposto(linha, c.paciente), c.numero) << c.oQue;
    }
}

TEST(ImplantesRegras, RowColours)
{
    const QColor creme(255, 251, 240), azulClaro(227, 244, 253), verde(196, 236, 189), rosa(255, 185, 185),
        azul(156, 174, 245), amarelo(255, 255, 187), vermelho(240, 79, 83);
    // Contact 'N' wins over the solution: N/R and N/E stay cream although 'R' and 'E' have colours
    // of their own. Otherwise a coloured solution decides, so S/A is blue and not light blue.
    // Contacts 'S' and 'W' give light blue where the solution is 'L' or empty. With neither, the
    // colour is an invalid QColor, meaning the row is not painted.
    const struct
    {
        const char *contato;
        const char *solucao;
        QColor cor;
    } casos[] = {
        {"N", "R", creme},      {"N", "E", creme},     {"N", "L", creme},     {"S", "L", azulClaro},
        {"W", "", azulClaro},   {"T", "R", verde},     {"O", "N", rosa},      {"S", "A", azul},
        {"S", "G", amarelo},    {"S", "E", vermelho},  {"", "R", verde},      {"", "L", QColor()},
        {"", "", QColor()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ImplantesRegras::corLinha(QString::fromUtf8(c.contato), QString::fromUtf8(c.solucao)), c.cor)
            << c.contato << "/" << c.solucao;
}

TEST(ImplantesRegras, SaveCheck)
{
    // An implant the check accepts. Its renewal date is empty, which is allowed because the
    // solution is 'L'; only 'R' makes that date required.
    const QVariantMap completo = {{"Imp_Numero", 5},          {"Imp_TipoIH", "Implanfem"},
                                  {"ImpData", QDate(2025, 1, 1)}, {"Imp_DataProxContato", QDateTime({2026, 1, 1}, {})},
                                  {"Imp_Solucao", "L"},       {"Imp_DataRenovacao", QVariant()},
                                  {"ImpEsqColocaRetira", "L"}, {"ImpDirColocaRetira", "C"}};
    // `recusados` lists the fields that must be refused, empty when the implant may be saved. Text
    // made only of spaces counts as missing, and so does a side that is null or empty.
    const struct
    {
        const char *oQue;
        std::vector<std::pair<const char *, QVariant>> mudancas;
        QStringList recusados;
    } casos[] = {
        {"complete, '.' sides pass", {}, {}},
        {"renewed without renewal date", {{"Imp_Solucao", "R"}}, {"Imp_DataRenovacao"}},
        {"renewed with its date", {{"Imp_Solucao", "R"}, {"Imp_DataRenovacao", QDateTime({2026, 2, 1}, {})}}, {}},
        {"a side without choice", {{"ImpDirColocaRetira", QVariant()}}, {"ImpDirColocaRetira"}},
        {"blank texts and no dates",
         {{"Imp_Numero", QVariant()}, {"Imp_TipoIH", "  "}, {"ImpData", QVariant()}, {"Imp_DataProxContato", QVariant()}},
         {"Imp_Numero", "Imp_TipoIH", "ImpData", "Imp_DataProxContato"}},
        {"no solution", {{"Imp_Solucao", QVariant()}, {"ImpEsqColocaRetira", ""}}, {"Imp_Solucao", "ImpEsqColocaRetira"}},
    };
    for (const auto &c : casos) {
        // Starts again from the accepted implant, so a case carries its own changes only.
        QVariantMap v = completo;
        for (const auto &m : c.mudancas)
            v.insert(QString::fromUtf8(m.first), m.second);
        // List equality also compares order, so the refused fields must come out in the sequence
        // written in the table.
        EXPECT_EQ(ImplantesRegras::camposRecusados(v), c.recusados) << c.oQue;
    }
}

// --- the implants form ------------------------------------------------------------------------

TEST_F(Implantes, NewImplantSaveDeleteAndColours)
{
    // The patient's rows are loaded before the form is built, so it opens with the two active
    // implants, 37001 and 37002, already in the dataset.
    frmImplantesPaciente::prepararDados(35001);
    TImplantesPaciente form(Aberturas::ImplantesPaciente{.ImplantePacCodigo = 35001});
    form.show();
    // Keyboard focus needs an active window, and offscreen nobody clicks on the form to activate
    // it.
    QApplication::setActiveWindow(&form);
    FormDriver drive(&form);
    Dataset *d = DmClinica->dsImplantesPaciente;
    EXPECT_EQ(form.lbPac_Nome->text(), "Maria Aparecida dos Santos");
    ASSERT_EQ(d->recordCount(), 2);
    // The grid takes its row colours from the model's background role: cream for the first row and
    // green for the second, as in the colour table above.
    EXPECT_EQ(form.GrListaImplantes->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 251, 240));
    EXPECT_EQ(form.GrListaImplantes->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(196, 236, 189));

    // A new record starts with the number, today's date, the active status and "F" for the
    // logged-in employee already set. The number is 101 and not 102, since the patient already has
    // implants.
    drive.click("btnNovo");
    EXPECT_EQ(d->value("Imp_Numero").toInt(), 101) << "the patient's own number";
    EXPECT_EQ(d->value("ImpData").toDate(), Clock::today());
    EXPECT_EQ(d->value("ImpStatus").toString(), "A");
    EXPECT_EQ(d->value("usu_identificacaoincluiu").toString(), "F");
    // A second new record cannot be started while this one is being edited.
    EXPECT_FALSE(form.btnNovo->isEnabled());

    // The check paints every failing control and says so; the others stay normal.
    dialogs.answerMessageBox(Dialogs::Ok, "Preencha os campos em vermelho.");
    // The answer is queued before the click because the message box runs inside it; queued
    // afterwards, it would come too late.
    drive.click("btnSalvar");
    EXPECT_EQ(RegistryKit::paintedColor(form.editImp_TipoIH), QColor(240, 79, 83));
    EXPECT_EQ(RegistryKit::paintedColor(form.dtImp_DataProxContato), QColor(240, 79, 83));
    EXPECT_EQ(RegistryKit::paintedColor(form.rgImp_Solucao), QColor(240, 79, 83));
    // Number and date were filled in by "btnNovo", so they pass the check.
    EXPECT_FALSE(RegistryKit::isPainted(form.editImp_Numero));
    EXPECT_FALSE(RegistryKit::isPainted(form.dtImpData));

    drive.type("editImp_TipoIH", "Implanfem 68 mg");
    // Set through the dataset instead of typed into the date control. A QDateTime made from a
    // valid date and a null QTime means midnight.
    d->setValue("Imp_DataProxContato", QDateTime(QDate(2026, 12, 1), QTime()));
    drive.click("rgImp_Solucao_1"); // "Renovada" without renewal date
    // Index 0 of a side group stores 'L' and index 1 stores 'C', as the saved row shows below.
    drive.click("rgImpEsqColocaRetira_0");
    drive.click("rgImpDirColocaRetira_1");
    dialogs.answerMessageBox(Dialogs::Ok, "Preencha os campos em vermelho.");
    drive.click("btnSalvar");
    // The second attempt paints what fails now and clears what was corrected since: the renewal
    // date turns red and the implant type goes back to normal.
    EXPECT_TRUE(RegistryKit::isPainted(form.dtImp_DataRenovacao));
    EXPECT_FALSE(RegistryKit::isPainted(form.editImp_TipoIH));
    drive.click("rgImp_Solucao_3"); // "Agendado": the renewal date is free
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive.click("btnSalvar");
    EXPECT_EQ(d->state(), Dataset::State::Browse);
    QSqlQuery q(dbImplantes());
    // Reads the saved row from the table itself. The two demo implants are excluded by key, so the
    // row found can only be the new one.
    ASSERT_TRUE(q.exec("SELECT Imp_Numero, Imp_Solucao, ImpEsqColocaRetira, ImpDirColocaRetira, usu_idincluiu, "
                       "Imp_DataIncluiu, IDModelo FROM implantes WHERE pac_codigo=35001 AND Imp_TipoIH='Implanfem 68 mg' "
                       "AND IDModelo NOT IN (37001, 37002)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 101);
    // 'A' is what the fourth option of the solution group, index 3, stores.
    EXPECT_EQ(q.value(1).toString(), "A");
    EXPECT_EQ(q.value(2).toString(), "L");
    EXPECT_EQ(q.value(3).toString(), "C");
    EXPECT_EQ(q.value(4).toLongLong(), Session.usuIDLogin);
    EXPECT_EQ(q.value(5).toDate(), Clock::today());
    // The key given by the database, needed to follow this same row through the re-read and the
    // deletion.
    const qint64 novo = q.value(6).toLongLong();
    // After the save the list is read again, two rows plus the new one, and the dataset stands on
    // the new one instead of the first.
    EXPECT_EQ(d->recordCount(), 3);
    EXPECT_EQ(d->value("IDModelo").toLongLong(), novo);
    EXPECT_EQ(d->value("Solucao Tomada").toString(), "Agendado") << "re-read with the routine's texts";

    // "Excluir": the row leaves the list and is kept as deleted.
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja excluir este implante?");
    drive.click("btnExcluir");
    // Status 'E' and "F" for the employee who deleted it, joined so that one comparison checks
    // both. CONCAT gives NULL if either is NULL, so a column left unset fails as well.
    EXPECT_EQ(dbValueImplantes(
                  QStringLiteral("SELECT CONCAT(ImpStatus, usu_identificacaoalterou) FROM implantes WHERE IDModelo=%1")
                      .arg(novo))
                  .toString(),
              "EF");
    EXPECT_EQ(d->recordCount(), 2);
    EXPECT_FALSE(d->locate("IDModelo", novo));

    // "Cancelar" asks nothing.
    drive.click("btnAlterar");
    // The edit gives "Cancelar" something to discard. No answer is queued for this click.
    drive.replace("editImp_TipoIH", "outro");
    drive.click("btnCancelar");
    EXPECT_EQ(d->state(), Dataset::State::Browse);
}

TEST_F(Implantes, PatientRegistryOpensThePatientsImplants)
{
    TCadastroPacientes cadastro;
    cadastro.show();
    FormDriver drive(&cadastro);
    // Searches by the second kind of search, where 35003 is found as the patient's code.
    drive.click("rgTipoBusca_1");
    drive.type("editLocalizar", "35003");
    drive.click("btnLocalizar");
    QString nome;
    // Starting values that no correct run can leave behind, so the checks at the end also fail if
    // the implants form never opens.
    int linhas = -1;
    qint64 paciente = 0;
    // Runs while the form is open, inside the click on "btnImplantes". What it reads is copied to
    // locals for the checks below, and it must close the form for that click to return.
    dialogs.onModal("ImplantesPaciente", [&](QWidget *w) {
        auto *f = static_cast<TImplantesPaciente *>(w);
        paciente = f->abertura().ImplantePacCodigo;
        nome = f->lbPac_Nome->text();
        linhas = DmClinica->dsImplantesPaciente->recordCount();
        f->btnFechar->click();
    });
    drive.click("btnImplantes");
    EXPECT_EQ(nome, "Ana Beatriz Costa");
    EXPECT_EQ(linhas, 3);
    EXPECT_EQ(paciente, 35003);
}

// --- the report -------------------------------------------------------------------------------

namespace {

// Adds the report form and its driver to the common set-up. Members are destroyed in reverse
// order, so the driver goes before the form it points to, and both go before the dialogs of the
// base class.
class RelatorioImplantes : public Implantes
{
protected:
    // Can be called again in the same test to start with untouched filters. The new form is built
    // before the old one is destroyed, and the old driver must not be used until it is replaced at
    // the end.
    void openForm()
    {
        form = std::make_unique<TRelatorioImplantes>();
        form->show();
        QApplication::setActiveWindow(form.get());
        drive = std::make_unique<FormDriver>(form.get());
    }
    Dataset *ds() const { return DmClinica->dsRelatorioImplantes; }
    // Keys of the rows in the order shown. Walking through them moves the dataset, which is left
    // on the last row, so a test that needs a certain row must locate it again afterwards.
    QList<qint64> listed() const
    {
        QList<qint64> ids;
        for (int i = 0; i < ds()->recordCount(); ++i) {
            ds()->moveTo(i);
            ids << ds()->value("IDModelo").toLongLong();
        }
        return ids;
    }
    // Runs the search. With a message it first queues the answer to that box; without one, no box
    // is expected.
    void pesquisar(const QString &mensagem = {})
    {
        if (!mensagem.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, mensagem);
        drive->click("btnPesquisar");
    }
    std::unique_ptr<TRelatorioImplantes> form;
    std::unique_ptr<FormDriver> drive;
};

} // namespace

TEST_F(RelatorioImplantes, NoFilterGivesTheHundredNewestOfTheClinic)
{
    openForm();
    pesquisar();
    // Newest first, active only, no branch implant.
    QList<qint64> ids = listed();
    // This order is the reference for the filters below. The deleted 37008 and the branch's 37501
    // are absent.
    EXPECT_EQ(ids, (QList<qint64>{37005, 37003, 37001, 37006, 37004, 37002, 37007}));

    // Adds 100 implants numbered 500 to 599, dated from 1 to 28 January 2026. The day is padded to
    // two digits, so i = 0 gives '2026-01-01' and i = 27 gives '2026-01-28'. With the seven demo
    // rows there are 107, enough to pass the limit.
    for (int i = 0; i < 100; ++i)
        dbExec(QStringLiteral("INSERT INTO implantes (pac_codigo, Imp_Numero, ImpData, ImpStatus) VALUES "
                              "(35005, %1, '2026-01-%2', 'A')")
                   .arg(500 + i)
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    pesquisar("Exibindo o máximo de 100 registros, refine a busca.");
    // The limit must keep the newest rows and drop the oldest, hence a first row from 28 January.
    EXPECT_EQ(ds()->recordCount(), 100);
    ds()->first();
    EXPECT_EQ(ds()->value("ImpData").toDate(), QDate(2026, 1, 28));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "VESTREL DIZEZURI");
}

TEST_F(RelatorioImplantes, EachFilter)
{
    openForm();
    // `marcar` sets one filter on a fresh form and `ids` is the expected list, in the same order
    // as without filters. A '%' typed as a name must match nothing; taken as a wildcard, it would
    // match each patient.
    const struct
    {
        const char *oQue;
        std::function<void(FormDriver &, TRelatorioImplantes &)> marcar;
        QList<qint64> ids;
    } casos[] = {
        {"name", [](FormDriver &d, TRelatorioImplantes &) { d.click("ckbNomePaciente"); d.type("editNomePaciente", "Ana B"); },
         {37005, 37006, 37007}},
        {"number", [](FormDriver &d, TRelatorioImplantes &) { d.click("ckbNumeroImplante"); d.type("editNumeroImplante", "102"); },
         {37003, 37004}},
        {"IH type", [](FormDriver &d, TRelatorioImplantes &) { d.click("ckbTipoIH"); d.type("editTipoIH", "Oxandro"); },
         {37005, 37006, 37007}},
        {"record number", [](FormDriver &d, TRelatorioImplantes &) { d.click("ckbProntuario"); d.type("editProntuario", "35001"); },
         {37001, 37002}},
        {"attendance", [](FormDriver &d, TRelatorioImplantes &f) {
             d.click("ckbDataAtendimento");
             f.dtAtendimentoDe->setDate({2025, 1, 1});
             f.dtAtendimentoAte->setDate({2025, 3, 20});
         }, {37003, 37001}},
        {"next control", [](FormDriver &d, TRelatorioImplantes &f) {
             d.click("ckbDataProxControle");
             f.dtProxControleDe->setDate({2025, 6, 1});
             f.dtProxControleAte->setDate({2025, 12, 15});
         }, {37001, 37006}},
        {"renewal", [](FormDriver &d, TRelatorioImplantes &f) {
             // Both ends are the same day, and the implant at 09:00 must still be found, so the
             // end date has to cover its whole day and not stop at midnight.
             d.click("ckbDataRenovacao");
             f.dtRenovacaoDe->setDate({2025, 1, 15});
             f.dtRenovacaoAte->setDate({2025, 1, 15}); // one day, the row at 09:00
         }, {37002}},
        {"contact", [](FormDriver &d, TRelatorioImplantes &f) {
             // The same rule at both ends of a longer interval: a time on the first or last day
             // must not push a row out.
             d.click("ckbDataContato");
             f.dtContatoDe->setDate({2025, 10, 10});
             f.dtContatoAte->setDate({2025, 11, 2}); // both ends carry a time
         }, {37005, 37003}},
        {"solution", [](FormDriver &d, TRelatorioImplantes &) { d.click("rgSolucao_5"); }, {37005}},
        {"deleted", [](FormDriver &d, TRelatorioImplantes &) { d.click("rgStatus_1"); }, {37008}},
        {"'%' literally", [](FormDriver &d, TRelatorioImplantes &) { d.click("ckbNomePaciente"); d.type("editNomePaciente", "%"); },
         {}},
        {"too large a record number", [](FormDriver &d, TRelatorioImplantes &) {
             // Far above 9223372036854775807, the largest 64-bit integer. It must end in the usual
             // "nothing found" message and an empty list.
             d.click("ckbProntuario");
             d.type("editProntuario", "99999999999999999999999");
         }, {}},
    };
    for (const auto &c : casos) {
        // A new form for each case, otherwise the filters ticked before would still narrow the
        // search.
        openForm();
        c.marcar(*drive, *form);
        // An empty expected list also means the "nothing found" message has to appear.
        pesquisar(c.ids.isEmpty() ? QStringLiteral("Nenhum registro encontrado para os parametros pesquisados.") : QString());
        EXPECT_EQ(listed(), c.ids) << c.oQue;
    }
    // Letters do not reach the record number.
    openForm();
    drive->click("ckbProntuario");
    drive->type("editProntuario", "35a001");
    EXPECT_EQ(form->editProntuario->text(), "35001");
}

TEST_F(RelatorioImplantes, FilterMessages)
{
    openForm();
    const struct
    {
        const char *check;
        const char *mensagem;
        const char *foco;
    } vazios[] = {{"ckbNomePaciente", "Informe o nome completo ou parcial do paciente.", "editNomePaciente"},
                  {"ckbNumeroImplante", "Informe o número do implante.", "editNumeroImplante"},
                  {"ckbTipoIH", "Informe o IH parcial ou completo.", "editTipoIH"},
                  {"ckbProntuario", "Informe o número do prontuário.", "editProntuario"}};
    // Each filter is ticked with its box left empty. The search must refuse with that filter's own
    // message and put the focus in the box to be filled.
    for (const auto &v : vazios) {
        openForm();
        drive->click(v.check);
        pesquisar(QString::fromUtf8(v.mensagem));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), v.foco);
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "VESHREL DIZEZURI");
        // The set-up closed the dataset, so finding it still closed shows that the refusal came
        // before any query.
        EXPECT_FALSE(ds()->isOpen());
    }
    // The inverted renewal interval, from the 10th to the 5th, focuses its first date.
    openForm();
    drive->click("ckbDataRenovacao");
    form->dtRenovacaoDe->setDate({2025, 3, 10});
    form->dtRenovacaoAte->setDate({2025, 3, 5});
    pesquisar("O intervalo das datas de renovação estão com data inicial maior que final.");
    EXPECT_EQ(QApplication::focusWidget(), form->dtRenovacaoDe);
    // Unticking a text filter empties and disables it.
    drive->click("ckbTipoIH");
    // The first click enabled the box for typing; the second one below unticks the filter.
    drive->type("editTipoIH", "abc");
    drive->click("ckbTipoIH");
    EXPECT_TRUE(form->editTipoIH->text().isEmpty());
    EXPECT_FALSE(form->editTipoIH->isEnabled());
}

TEST_F(RelatorioImplantes, PopupActions)
{
    openForm();
    pesquisar();
    // The popup actions work on the current row, so the row is chosen before each of them.
    ASSERT_TRUE(ds()->locate("IDModelo", 37006));
    // Fills the name filter with the row's patient and runs the search itself, without a click on
    // "btnPesquisar".
    form->actListarPaciente->trigger();
    EXPECT_EQ(listed(), (QList<qint64>{37005, 37006, 37007}));
    EXPECT_TRUE(form->ckbNomePaciente->isChecked());
    EXPECT_EQ(form->editNomePaciente->text(), "Ana Beatriz Costa");

    // Needed again because `listed` left the dataset on its last row, 37007.
    ASSERT_TRUE(ds()->locate("IDModelo", 37006));
    qint64 atual = 0, paciente = 0;
    // Runs while the implants form is open over the report. It notes which patient and implant the
    // form opened on, changes the implant, saves and closes. The answer to the save message is
    // queued in here, just before the click that needs it.
    dialogs.onModal("ImplantesPaciente", [&](QWidget *w) {
        auto *f = static_cast<TImplantesPaciente *>(w);
        paciente = f->abertura().ImplantePacCodigo;
        atual = DmClinica->dsImplantesPaciente->value("IDModelo").toLongLong();
        FormDriver d(f);
        d.click("btnAlterar");
        d.replace("editImp_TipoIH", "Alterado pelo relatório");
        dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
        d.click("btnSalvar");
        f->btnFechar->click();
    });
    // Returns only after the handler above has closed the implants form.
    form->actAlterarImplante->trigger();
    EXPECT_EQ(atual, 37006);
    EXPECT_EQ(paciente, 35003);
    // Back in the report, the dataset is still on the same implant and already shows the new text,
    // without another search by the user.
    EXPECT_EQ(ds()->value("IDModelo").toLongLong(), 37006);
    EXPECT_EQ(ds()->value("Imp_TipoIH").toString(), "Alterado pelo relatório");
}

TEST_F(RelatorioImplantes, PrintsTheRowsOfTheLastSearch)
{
    openForm();
    drive->click("ckbNomePaciente");
    drive->type("editNomePaciente", "Ana B");
    pesquisar();
    // Must exist before printing starts, since it keeps the jobs whose text is read below.
    CapturedPrinter printer;
    // The preview is modal: the handler prints from it and then closes it, which lets the click on
    // "btnImprimir" return.
    dialogs.onModal("ReportPreview", [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actImprimir"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    drive->click("btnImprimir");
    // Fatal, because the text of job 0 is read next.
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString texto = printer.simplifiedText(0);
    EXPECT_TRUE(texto.contains("IMPLANTES")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(DmClinica->dsEmpresa->value("Cli_Fantasia").toString())) << qPrintable(texto);
    // Once for each of the three implants found, 37005, 37006 and 37007. Maria Aparecida, outside
    // the filter, must not appear.
    EXPECT_EQ(texto.count("Ana Beatriz Costa"), 3);
    EXPECT_TRUE(texto.contains("Aguardando retorno"));
    EXPECT_TRUE(texto.contains("Página 1"));
    EXPECT_FALSE(texto.contains("Maria Aparecida"));
}

TEST_F(RelatorioImplantes, BranchSeesOnlyItsOwn)
{
    // Replaces the head office login made by the set-up. It comes before the form is opened, so
    // both the form and its search run under the branch's session.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    openForm();
    pesquisar();
    EXPECT_EQ(listed(), QList<qint64>{37501});
}
