// The guide search driven offscreen: defaults, the main search with its count, total, colours
// and icons; the no-result box and a blank month; the pop-up by mode and origin; "Editar Guia"
// per origin through registered stand-ins (refresh, the cursor back on the remembered code, the
// lookups' two messages, another letter nothing) and through the real consultation and fee
// editors (one wait message each); "Incluir Honorário" (rights, operator, the new guide's
// defaults, closed unsaved); two tabs in different modes keep their own rows.
#include "AberturasHonorario.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "JanelaSubstituta.h"
#include "LocalizaGuiasFixture.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestSession.h"
#include "frmGuiaConsultaFaturamento.h"
#include "frmGuiaHonorarioIndividual.h"
#include "frmLocalizaGuias.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace LocalizaGuiasFormCasos {

namespace {

namespace F = LocalizaGuiasFixture;

// Gives the first column of the first row, or an invalid QVariant when the query returns nothing,
// which toLongLong would turn into 0.
QVariant valor(const QString &sql, const QVariantList &v = {})
{
    QSqlQuery q = TestDatabase::exec(sql, v);
    return q.next() ? q.value(0) : QVariant();
}

// Counts the times the wait band comes up while it lives.
class ContaFaixas : public QObject
{
public:
    // The filter sits on the application object, so it sees the events of widgets created later,
    // whichever editor makes them. The destructor takes it off again, which bounds the count to
    // one scope.
    ContaFaixas() { qApp->installEventFilter(this); }
    ~ContaFaixas() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The band is known by its object name alone, and a band shown twice counts twice.
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("WaitForm"))
            ++mostradas;
        // False lets the event go on to its receiver; true would swallow events for the whole
        // application.
        return false;
    }
    int mostradas = 0;
};

// Starts each test from the freshly seeded guides and a logged-in employee, and holds the helpers
// that drive a search and read its rows back.
class LocalizaGuiasFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        F::monta();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        // The session is global and the "Incluir Honorário" test switches this right to "N", so it
        // is set again for every test.
        Session.LiberadAcessoT = QStringLiteral("S");
    }
    void TearDown() override
    {
        for (const QString &n : {Aberturas::kConsulta3x.nome, Aberturas::kSADT3x.nome, Aberturas::kHonorario3x.nome,
                                 Aberturas::kHonorario3xNova.nome, Aberturas::kReplicarHonorario.nome})
            FormRegistry::remove(n);
    }

    // The caller owns the form, so two of them in different modes can be alive at once.
    static std::unique_ptr<TLocalizaGuias> abre(const QString &modo)
    {
        auto f = std::make_unique<TLocalizaGuias>(modo);
        f->show();
        return f;
    }
    static void operadora(TLocalizaGuias &f, qint64 op)
    {
        // findData gives -1 for an operator that is not in the list. The ASSERT then leaves this
        // helper only: the calling test is marked as failed but goes on.
        const int i = f.lkpOperadora->findData(op);
        ASSERT_GE(i, 0);
        f.lkpOperadora->setCurrentIndex(i);
    }
    // Operator, month, method and requester chosen, "Pesquisar".
    static void busca(TLocalizaGuias &f, int metodo, int solicitante, qint64 op = F::kOp,
                      const QString &mes = QStringLiteral("03/2024"))
    {
        // Everything must be set before the click, since the search reads the controls at that
        // moment.
        operadora(f, op);
        f.editMesAno->setText(mes);
        // The radio buttons are found by object name, the number being the suffix: method 2 is
        // "rgMetodo_2". The number has to exist, because the pointer is used unchecked.
        f.findChild<QRadioButton *>(QStringLiteral("rgMetodo_") + QString::number(metodo))->setChecked(true);
        f.findChild<QRadioButton *>(QStringLiteral("rgTipoGuiasAExibir_") + QString::number(solicitante))
            ->setChecked(true);
        f.btnBuscar->click();
    }
    // Gives the rows in list order as origin letter plus code. The letter is needed because C97301
    // and H97301 share their code.
    static QStringList linhas(TLocalizaGuias &f)
    {
        QStringList l;
        Dataset &ds = *f.dsFiltraGuia;
        // Before the first search the dataset may be closed, which counts as no rows.
        if (!ds.isOpen())
            return l;
        // Reads by row index instead of stepping the cursor, since the pop-up and "Editar Guia"
        // work on the current row.
        for (int i = 0; i < ds.recordCount(); ++i)
            l << ds.valueAt(i, ds.fieldIndex(QStringLiteral("Con_Origem"))).toString()
                    + ds.valueAt(i, ds.fieldIndex(QStringLiteral("Codigo"))).toString();
        return l;
    }
};

// Runs one form through several searches in a row, so the later checks also depend on the list
// that the earlier ones left.
TEST_F(LocalizaGuiasFormTest, TheSearchCountsTotalsAndPaintsTheRows)
{
    // Set before the form is made, because its month and date defaults are taken from the clock
    // then.
    FixedClock relogio(QDate(2024, 3, 18));
    ScriptedDialogs dialogs;
    auto f = abre(QStringLiteral("P"));
    EXPECT_EQ(f->lbtitulo->text(), QStringLiteral("LOCALIZAR GUIAS"));
    EXPECT_EQ(f->editMesAno->text(), QStringLiteral("03/2024"));
    EXPECT_EQ(f->editData->date(), QDate(2024, 3, 18));
    EXPECT_EQ(f->lkpOperadora->currentIndex(), -1);

    // The answer is queued ahead of the click: the box opens and has to be answered while click()
    // is still running.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe uma operadora."));
    f->btnBuscar->click();

    // "Todos", the clinic: in a lot, released and not released rows, both kinds
    busca(*f, 0, 0);
    // Newest first: 21 and 20 March, then 9, 8, 7, 6 and 5 March. On 5 March the appointment comes
    // before the fee guide. Appointments 97306 and 97307 are missing because their requesters are
    // not the clinic's, 97308 because it is an appeal copy and 97309 because it is a return visit.
    EXPECT_EQ(linhas(*f), (QStringList{"H97303", "H97302", "E97305", "C97304", "C97303", "E97302", "C97301", "H97301"}));
    EXPECT_EQ(f->Panel6->text(), QStringLiteral("Encontramos: 8 registro(s)"));
    EXPECT_EQ(f->lbTotal->text(), QStringLiteral("R$ 640,30")); // 300+200+50+40+30+20+0,10+0,20

    QAbstractItemModel *modelo = f->dbGuias->model();
    // Reads the colour from column 1; the origin icon checked further down is in column 0.
    auto fundo = [&](int linha) { return modelo->data(modelo->index(linha, 1), Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(fundo(0), QColor(131, 233, 136)); // H97303 in a lot
    // This guide's lot is 0, which counts as no lot, so being released decides the colour.
    EXPECT_EQ(fundo(1), QColor(255, 255, 145)); // H97302 released
    // Released and in a lot at once: the lot wins over the release.
    EXPECT_EQ(fundo(2), QColor(131, 233, 136)); // E97305 in lot 5 and released
    EXPECT_EQ(fundo(4), QColor(255, 128, 128)); // C97303 "N"
    EXPECT_EQ(modelo->data(modelo->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // Letters other than C, E and H give -1, also the empty one. X is an origin that really occurs
    // in the data, on appointment 97314.
    for (const auto &[letra, icone] : QList<std::pair<QString, int>>{{"C", 10}, {"E", 11}, {"H", 12}, {"X", -1}, {"", -1}})
        EXPECT_EQ(frmLocalizaGuias::iconeDaOrigem(letra), icone) << letra.toStdString();
    EXPECT_FALSE(modelo->data(modelo->index(0, 0), Qt::DecorationRole).isNull()) << "the fee guide's icon";

    // a blank month: nothing, the box
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhhum resultado para os filtros selecionados."));
    // The mask's blanks and slash stay in the text when no month is typed, so the blank month is
    // not an empty string.
    busca(*f, 0, 2, F::kOp, QStringLiteral("  /    "));
    EXPECT_EQ(f->Panel6->text(), QStringLiteral("Encontramos: 0 registro(s)"));
    EXPECT_EQ(f->lbTotal->text(), QStringLiteral("R$ 0,00"));

    // the name search only runs with "Todos"; with another method it counts the list again
    f->findChild<QRadioButton *>(QStringLiteral("rgMetodo_0"))->setChecked(true);
    // Typed as plain text this fits patient 97302, "Bia 10%_Localiza". Used as wildcards, the two
    // signs would also let in patient 97303, "Bia 10X Localiza", and bring more rows.
    f->editBusca->setText(QStringLiteral("Bia 10%_"));
    f->Button1->click();
    EXPECT_EQ(linhas(*f), QStringList{"E97302"});
    f->findChild<QRadioButton *>(QStringLiteral("rgMetodo_2"))->setChecked(true);
    f->editBusca->setText(QStringLiteral("Caio"));
    f->Button1->click();
    // Method 2 is chosen, so "Caio" was not searched for: the row of the previous search is still
    // there and is merely counted again.
    EXPECT_EQ(linhas(*f), QStringList{"E97302"});
    EXPECT_EQ(f->Panel6->text(), QStringLiteral("Encontramos: 1 registro(s)"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o nome do paciente."));
    // Blanks count as no name. Method 2 is still chosen, so the name is asked for whatever the
    // method is.
    f->editBusca->setText(QStringLiteral("   "));
    f->Button1->click();
}

// Keeps a form in mode P and one in mode R open together, so that state shared between them would
// show up in the last checks.
TEST_F(LocalizaGuiasFormTest, ThePopUpItemsFollowTheModeAndTheRowsKind)
{
    ScriptedDialogs dialogs;
    auto p = abre(QStringLiteral("P"));
    // Requester 2 also lets in 97307 and 97306, dated 11 and 10 March. They take rows 2 and 3,
    // behind the two fee guides, and bring the list to ten rows.
    busca(*p, 0, 2);
    struct Caso
    {
        int linha;
        bool replicar;
    };
    // Row 0 is a fee guide and can be replicated; rows 2 and 3 are appointments and cannot.
    for (const Caso &c : {Caso{0, true}, Caso{2, false}, Caso{3, false}}) {
        FormDriver::pickRow(p->dbGuias, c.linha);
        // Called directly, because the visibility of the items is worked out when the menu is
        // about to open and no menu is opened here.
        p->PopupMenu1Popup();
        EXPECT_TRUE(p->Incluir1->isVisible());
        EXPECT_TRUE(p->Editar1->isVisible());
        EXPECT_EQ(p->ReplicarGuiadeHonorrio1->isVisible(), c.replicar) << c.linha;
        EXPECT_EQ(p->N2->isVisible(), c.replicar);
    }
    auto r = abre(QStringLiteral("R"));
    EXPECT_EQ(r->lbtitulo->text(), QStringLiteral("LOCALIZAR GUIAS DE RECURSO"));
    busca(*r, 0, 2);
    EXPECT_EQ(linhas(*r), (QStringList{"H97304", "C97308"}));
    // No row is picked: after the search the cursor is on row 0, the fee guide H97304, which is
    // why replicating is offered.
    r->PopupMenu1Popup();
    EXPECT_FALSE(r->Incluir1->isVisible());
    EXPECT_FALSE(r->N1->isVisible());
    EXPECT_TRUE(r->ReplicarGuiadeHonorrio1->isVisible());

    // each tab keeps its own mode and rows
    EXPECT_EQ(linhas(*p).size(), 10);
    // Searching again in the first form while the second is open must neither change its own ten
    // rows nor replace the two appeal rows.
    p->btnBuscar->click();
    EXPECT_EQ(linhas(*p).size(), 10);
    EXPECT_EQ(linhas(*r), (QStringList{"H97304", "C97308"}));
}

// The steps build on each other: the cursor that one edit leaves behind decides which guide the
// next one opens.
TEST_F(LocalizaGuiasFormTest, EditarGuiaOpensEachKindsEditorAndRefreshes)
{
    ScriptedDialogs dialogs;
    std::any consulta, sadt, honorario;
    JanelaSubstituta::registra(Aberturas::kConsulta3x, consulta);
    JanelaSubstituta::registra(Aberturas::kSADT3x, sadt);
    JanelaSubstituta::registra(Aberturas::kHonorario3x, honorario);
    auto f = abre(QStringLiteral("P"));
    FixedClock relogio(QDate(2024, 3, 5));
    f->editData->setDate(QDate(2024, 3, 5));
    // This button searches by the single day in editData, not by the month. On 5 March there are
    // two guides, both with code 97301.
    f->Button2->click();
    ASSERT_EQ(linhas(*f), (QStringList{"C97301", "H97301"}));

    // the fee guide (row 2) edited: the editor changes its total; after it the list and the total
    // are read again and the cursor stands on the first row of that code (the appointment)
    FormDriver::pickRow(f->dbGuias, 1);
    // the editors open sets of their own: the opener loads and edits none of the data module's
    dialogs.onModal(QStringLiteral("Substituta"), [](QWidget *w) {
        EXPECT_NE(DmClinica->dsExibeDadosGuiaHon->state(), Dataset::State::Edit);
        // Written while the editor is open, so the new total can reach the screen only through the
        // reading that follows: 0,10 + 10 = 10,10.
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_clientes.guia_honorario SET Hon_TotalGuia = 10 WHERE Hon_Codigo = 97301"));
        static_cast<QDialog *>(w)->reject();
    });
    // Runs the modal editor to its end, so the handler above must already be in place and the
    // checks below see the refreshed list.
    f->Editar1->trigger();
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::GuiaHonorario3x>(honorario).Hon_Codigo, 97301);
    EXPECT_EQ(f->lbTotal->text(), QStringLiteral("R$ 10,10"));
    EXPECT_EQ(f->dsFiltraGuia->recNo(), 0);

    // the consultation
    dialogs.onModal(QStringLiteral("Substituta"), [](QWidget *w) {
        EXPECT_NE(DmClinica->dsExibeDadosGuia->state(), Dataset::State::Edit);
        static_cast<QDialog *>(w)->reject();
    });
    // No row is picked this time: the refresh left the cursor on row 0, so the same menu item now
    // opens the appointment guide.
    f->Editar1->trigger();
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::Guia3x>(consulta).Con_Codigo, 97301);

    // the SP/SADT guide, by name
    f->findChild<QRadioButton *>(QStringLiteral("rgMetodo_0"))->setChecked(true);
    f->editBusca->setText(QStringLiteral("Bia 10%"));
    f->Button1->click();
    ASSERT_EQ(linhas(*f), QStringList{"E97302"});
    dialogs.onModal(QStringLiteral("Substituta"), [](QWidget *w) {
        EXPECT_NE(DmClinica->dsExibeDadosGuiaSADT->state(), Dataset::State::Edit);
        static_cast<QDialog *>(w)->reject();
    });
    f->Editar1->trigger();
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::Guia3x>(sadt).Con_Codigo, 97302);

    // the loaders' failures: the guide gone meanwhile, each kind's message, no editor
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo = 97302"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Não foi possível recuperar os dados para a guia, tente novamente."));
    f->Editar1->trigger();
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    f->editData->setDate(QDate(2024, 3, 5));
    f->Button2->click();
    // Picked before the update, while the row is still the clinic's. Row 1 is the fee guide
    // H97301.
    FormDriver::pickRow(f->dbGuias, 1);
    // The guide still exists but belongs to clinic 2, so the lookup has to go by clinic as well as
    // by key.
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.guia_honorario SET Cli_ID = 2 WHERE Hon_Codigo = 97301"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Não foi possível recuperar os dados da Guia, tente novamente."));
    f->Editar1->trigger();

    // another origin letter: nothing opens
    busca(*f, 0, 2, F::kOutraOp);
    // Newest first again: 97314 is from 15 March and 97312 from 14 March, so the row with origin X
    // is row 0.
    ASSERT_EQ(linhas(*f), (QStringList{"X97314", "C97312"}));
    FormDriver::pickRow(f->dbGuias, 0);
    f->Editar1->trigger();
    // The three are the fee, consultation and SP/SADT editors. The two failed lookups and the X
    // row opened none.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 3);
}

TEST_F(LocalizaGuiasFormTest, EditarGuiaShowsOneWaitMessageWhileTheRealEditorOpensItsGuide)
{
    // the consultation and fee editors open their own sets under their own wait message: the
    // search's opener adds none and loads none of the data module's datasets
    ScriptedDialogs dialogs;
    FormRegistry::add(Aberturas::kConsulta3x, frmGuiaConsultaFaturamento::GuiaConsultaFaturamento);
    FormRegistry::add(Aberturas::kHonorario3x, frmGuiaHonorarioIndividual::GuiaHonorarioIndividual);
    // Closed beforehand, so that finding them closed at the end shows nobody opened them on the
    // way.
    DmClinica->dsExibeDadosGuia->close();
    DmClinica->dsExibeDadosGuiaHon->close();
    auto f = abre(QStringLiteral("P"));
    FixedClock relogio(QDate(2024, 3, 5));
    f->editData->setDate(QDate(2024, 3, 5));
    f->Button2->click();
    ASSERT_EQ(linhas(*f), (QStringList{"C97301", "H97301"}));
    // The two rows have the same key, so the editor's class name and its code label tell which
    // kind was opened.
    const struct
    {
        int linha;
        const char *editor;
        qint64 chave;
    } casos[] = {{0, "TGuiaConsultaFaturamento", 97301}, {1, "TGuiaHonorarioIndividual", 97301}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.editor);
        FormDriver::pickRow(f->dbGuias, c.linha);
        // Made anew in each round, so the count starts at 0 and covers this opening alone.
        ContaFaixas faixas;
        QString codigo;
        dialogs.onModal(QString::fromLatin1(c.editor), [&](QWidget *w) {
            // The two editors name their code label differently. The text is copied out here
            // because the editor is there to be read only while it is modal.
            codigo = w->findChild<QLabel *>(QString::fromLatin1(c.linha == 0 ? "lbConCodigo" : "lbCodigo"))->text();
            static_cast<QDialog *>(w)->reject();
        });
        f->Editar1->trigger();
        EXPECT_EQ(codigo, QString::number(c.chave)); // the editor showed the chosen guide
        // Two would mean that the search put up a band of its own besides the editor's; none, that
        // the editor showed none.
        EXPECT_EQ(faixas.mostradas, 1);
    }
    EXPECT_FALSE(DmClinica->dsExibeDadosGuia->isOpen());
    EXPECT_FALSE(DmClinica->dsExibeDadosGuiaHon->isOpen());
}

// Goes through the checks in the order the form makes them, then opens the real editor once per
// operator.
TEST_F(LocalizaGuiasFormTest, IncluirHonorarioChecksRightsAndOperatorAndOpensANewGuide)
{
    FixedClock relogio(QDate(2024, 3, 18));
    ScriptedDialogs dialogs;
    FormRegistry::add(Aberturas::kHonorario3xNova, frmGuiaHonorarioIndividual::GuiaHonorarioIndividual);
    auto f = abre(QStringLiteral("P"));

    // No operator is chosen yet either, but the access message is the one that comes: the right is
    // checked before the operator.
    Session.LiberadAcessoT = QStringLiteral("N");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O acesso está limitado"));
    f->Incluir1->trigger();
    Session.LiberadAcessoT = QStringLiteral("S");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione para qual operadora será gerada a guia."));
    f->Incluir1->trigger();

    // Counted instead of written as a number, so the check holds whatever rows the tables start
    // with.
    const qint64 antes = valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario")).toLongLong();
    struct Caso
    {
        qint64 op;
        QString executante; // Op_CodOP, or the clinic's CNPJ when the operator has none
    };
    // Operator 97391 has a code of its own, which becomes the executing number. 97392 has an empty
    // one, so the clinic's CNPJ stands in.
    for (const Caso &c : {Caso{F::kOp, F::kCodOP}, Caso{F::kOutraOp, F::kCnpjClinica}}) {
        operadora(*f, c.op);
        dialogs.onModal(QStringLiteral("TGuiaHonorarioIndividual"), [&](QWidget *w) {
            auto texto = [&](const char *n) { return w->findChild<QLineEdit *>(QLatin1String(n))->text(); };
            auto data = [&](const char *n) { return w->findChild<QDateEdit *>(QLatin1String(n))->date(); };
            // The three dates come from the fixed clock, so they hold on whatever day the test
            // runs.
            EXPECT_EQ(data("editDataInicioFat"), QDate(2024, 3, 18));
            EXPECT_EQ(data("editDataEmissao"), QDate(2024, 3, 18));
            EXPECT_EQ(data("editDataFimfat"), QDate(2024, 3, 18));
            EXPECT_EQ(texto("editExecutante"), QStringLiteral("Clínica São Lucas"));
            EXPECT_EQ(texto("editExecutanteCNPJ"), c.executante);
            EXPECT_EQ(texto("editExecutanteCNES"), QStringLiteral("1234567"));
            EXPECT_TRUE(w->findChild<QRadioButton *>(QStringLiteral("rbStatusGuiaHon0"))->isChecked());
            // Rejecting leaves without saving, which the count after the loop depends on.
            static_cast<QDialog *>(w)->reject();
        });
        f->Incluir1->trigger();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario")).toLongLong(), antes)
        << "closed unsaved: no guide";
}

// Goes through the registry as a menu would: looked up by item name, created by the factory, and
// the mode read from the form.
TEST_F(LocalizaGuiasFormTest, TheMenuTabsOpenOneFormPerMode)
{
    frmLocalizaGuias::registra();
    for (const auto &[item, modo] : QList<std::pair<QString, QString>>{{"Pendentes1", "P"}, {"Recurso1", "R"}}) {
        const FormRegistry::Factory *fab = FormRegistry::find(item);
        ASSERT_NE(fab, nullptr) << item.toStdString();
        // The factory returns a bare pointer and the caller owns the widget, so it goes straight
        // into a unique_ptr.
        std::unique_ptr<QWidget> w(fab->create());
        auto *f = qobject_cast<TLocalizaGuias *>(w.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->TipoChamadaLocalizaGuia, modo);
    }
    // TearDown removes the editor openings but not these two, so they are taken out here.
    FormRegistry::remove(QStringLiteral("Pendentes1"));
    FormRegistry::remove(QStringLiteral("Recurso1"));
}

} // namespace

} // namespace LocalizaGuiasFormCasos
