// The individual fee guide editor offscreen, on the demo rows of the head office: fee guide 66001 as
// the generator leaves it (origin "P", patient 66001), fee guide 66002 of today's appointment 66001
// (origin "C", two lines, ready for "Liberar"), the open fee lot 66001 of Saúde Vida (30001, 4.01.00).
#include "CapturedPrinter.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Dialogs.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiaHonorario.h"
#include "GuiasEditores.h"
#include "GuiasGeracao.h"
#include "GuiasV400Janelas.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "VinculoLote.h"
#include "frmContratadoExecutante.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

enum : int { GuiaGerada = 66001, GuiaCompleta = 66002 };
constexpr qint64 kConsulta = 66001;
constexpr int kLoteH = 66001;

const QStringList kTabelas{"vestrel35_guias.lotenovopadrao",
                           "vestrel35_guias.guia_tuss_novopadrao",
                           "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                           "vestrel35_guias.guia_numprestador",
                           "vestrel35_clientes.cad_operadoras",
                           "vestrel35_clientes.cad_paciente",
                           "vestrel35_clientes.cad_contratados"};

const QString kSemVersao = QStringLiteral("A versão do TISS utilizada por este convênio não foi informada");

void clica(QWidget *raiz, const char *nome)
{
    auto *w = raiz->findChild<QWidget *>(QLatin1String(nome));
    ASSERT_NE(w, nullptr) << nome;
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &solta);
}

// Fails every guide with one message and paints "Nº Guia Internação:".
class RegrasQueFalham : public GuiaVista::Regras
{
public:
    GuiaVista::Verificacao consiste(const GuiaVista::Vista &) const override
    {
        return {QStringLiteral("Erros: \r\nO número da guia de internação é obrigatória.\r\n"),
                {QStringLiteral("Nº Guia Internação:")}};
    }
};

class Honorario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        conn = makeTestConnection();
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    }
    void TearDown() override { TTISSGuiaHonorarioIndividualV400::fabricaRegras = {}; }

    std::unique_ptr<TTISSGuiaHonorarioIndividualV400> abre(qint64 origem, int guId)
    {
        frmTISSGuiaHonorarioIndividualV400::CstNumeroAHonorarioA = origem;
        frmTISSGuiaHonorarioIndividualV400::IDDaGuiaSPH = guId;
        frmTISSGuiaHonorarioIndividualV400::NovaGuiaHonorario = false;
        auto f = std::make_unique<TTISSGuiaHonorarioIndividualV400>();
        f->show();
        return f;
    }
    void sql(const QString &s) { conn->execute(s); }
    QSqlRecord guia(int guId)
    {
        QSqlQuery q = conn->exec(
            QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId));
        return q.next() ? q.record() : QSqlRecord();
    }
    int contar(const QString &s)
    {
        QSqlQuery q = conn->exec(s);
        q.next();
        return q.value(0).toInt();
    }
    int lotes() { return contar("SELECT COUNT(*) FROM vestrel35_guias.lotenovopadrao"); }
    QSqlRecord rotina(qint64 cliId, int guId)
    {
        QSqlQuery q = conn->exec(conn->callSql("vestrel35_clientes.sp_guiahonorario", {cliId, guId}));
        const QSqlRecord r = q.next() ? q.record() : QSqlRecord();
        while (q.nextResult()) {
        }
        return r;
    }
    static QString topo(const QSqlRecord &g) { return g.value("GuiLog").toString().section("\r\n", 0, 0); }
    static QString log(const TGuiaEditorV400 &f) { return f.DBMemoLog->toPlainText(); }

    std::unique_ptr<DbConnection> conn;
    ScriptedDialogs dialogs;
};

} // namespace

// --- the routine -----------------------------------------------------------------------------------

TEST_F(Honorario, RoutineGivesEveryColumnTheEditorReadsAndOnlyTheClinicsFeeGuide)
{
    const QSqlRecord r = rotina(1, GuiaCompleta);
    ASSERT_FALSE(r.isEmpty());
    const GuiaVista::Vista v = GuiaHonorario::vista(r, {});
    for (const GuiaVista::Secao &s : v.secoes)
        for (const GuiaVista::Item &i : s.itens)
            if (!i.coluna.isEmpty()) {
                EXPECT_TRUE(r.contains(i.coluna)) << i.coluna.toStdString();
            }
    for (const char *col :
         {"GuID", "GuData", "GuRegOrigem", "GuRegTipo", "GuTipoGuia", "GuiLog", "GuiStatus", "VersaoTISS", "GuValida",
          "PacCodigo", "OpNumero", "RegANS", "NumGuiaPrestador", "NumGuiaSolIntern", "NumGuiaOperadora", "Senha",
          "DataAtendimento", "NumCarteira", "NomeSocial", "NomePaciente", "AtendimentoRN", "CodigoOperadora",
          "NomeContratadoExecutante", "CnesExecutante", "VrTotalProced", "VrTotalGerarl", "ObservacaoJustificativa",
          "ContratadoSolOperadora", "NomeContratadoSol", "CnesSolicitante", "DataInicioFat", "DatafimFat",
          "GuiFaturada", "CodigoLote", "GuTipoCobranca", "Med_ID", "GuiaValida", "TipodeFatura", "TipoDeGuia",
          "RecemNascido", "VersaoDescGuia", "Op_Fantasia", "Op_Logomarca"})
        EXPECT_TRUE(r.contains(QLatin1String(col))) << col;
    EXPECT_EQ(r.value("TipoDeGuia").toString(), QString::fromUtf8("Honorário individual"));
    EXPECT_EQ(r.value("TipodeFatura").toString(), QString::fromUtf8("Convênio"));
    EXPECT_EQ(r.value("VersaoDescGuia").toString(), "4.01.00");
    EXPECT_EQ(r.value("RecemNascido").toString(), QString::fromUtf8("Não"));
    EXPECT_EQ(r.value("Op_Fantasia").toString(), QString::fromUtf8("Saúde Vida"));

    // an empty newborn code gives an empty text (the check's newborn rule reads it)
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET AtendimentoRN='' WHERE GuID=%1")
            .arg(GuiaCompleta));
    const QVariant rn = rotina(1, GuiaCompleta).value("RecemNascido");
    EXPECT_EQ(rn.toString(), "");
    // another clinic or another kind: no row
    EXPECT_TRUE(rotina(2, GuiaCompleta).isEmpty());
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='S' WHERE GuID=%1").arg(GuiaCompleta));
    EXPECT_TRUE(rotina(1, GuiaCompleta).isEmpty());
}

// --- loading -----------------------------------------------------------------------------------------

TEST_F(Honorario, OpensTheGeneratedGuideOnItsHeaderPageWithItsSectionsAndColours)
{
    auto f = abre(-1, GuiaGerada);
    ASSERT_FALSE(f->vista().vazia());
    EXPECT_EQ(frmTISSGuiaHonorarioIndividualV400::TipoOrigempfH, "P");
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Guia de Honorário Individual"));
    EXPECT_EQ(f->lblTitulo->text(), QString::fromUtf8("GUIA DE HONORÁRIO INDIVIDUAL [FATURAMENTO]"));
    ASSERT_NE(f->pgGuia, nullptr);
    EXPECT_EQ(f->pgGuia->tabText(0), QString::fromUtf8("Cabeçalho"));
    EXPECT_EQ(f->btnSave->text(), "Liberar");
    EXPECT_EQ(f->valor("Código do Registro:")->text(), QString::number(GuiaGerada));
    EXPECT_EQ(f->valor("Nome:")->text(), QString::fromUtf8("Rosângela Pires Antunes"));
    EXPECT_EQ(f->valor("Convênio:")->text(), QString::fromUtf8("Saúde Vida"));
    EXPECT_EQ(f->valor("Esta é uma guia: ")->text(), QString::fromUtf8("Honorário individual"));
    EXPECT_TRUE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 0);
    EXPECT_TRUE(log(*f).contains("Gerou a guia."));
}
