// The road of an SP/SADT guide through the real editors on the demo rows of the head office:
// today's exam appointment 63001 of Saúde Vida (30001, whose SP/SADT rule row asks for a password
// of 6 to 9 digits and a main guide number) has no guide; "Gerar de Exames" makes one and opens it
// in the clinic editor; the lines come from the line dialog, an expense from "Taxas", the fields
// from clicks answered by script; "Validar" passes under the operator's real rules; the billing
// editor releases it and links it to a new lot of kind "E".
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "GuiaConsultaRegras.h"
#include "GuiaEditorFixture.h"
#include "RegisteredForms.h"
#include "LinhasSADT.h"
#include "LinhasGuiaPaginas.h"
#include "CodigoSeletor.h"
#include "LoteVinculo.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmSelecionaContratadoSolicitante.h"
#include "frmTipoAtendimento.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace estrada_sadt_test {

namespace {

constexpr qint64 kExameSemGuia = 63001;
constexpr qint64 kSaudeVida = 30001;

const QStringList kTabelas =
    GuiaEditorFixture::tabelas({"vestrel35_guias.consulta_outrasdespesas", "vestrel35_clientes.configura_guias",
                                "vestrel35_clientes.cad_paciente", "vestrel35_clientes.cad_operadoras"});

class EstradaSADT : public GuiaEditorFixture::Teste
{
protected:
    void SetUp() override { entra(kTabelas); }

    // The guide's lines in their numbered order.
    QList<QSqlRecord> linhas(int guId)
    {
        return GuiaEditorFixture::registros(
            QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 "
                           "ORDER BY CAST(SeqRef AS UNSIGNED), GuiProcedID")
                .arg(guId));
    }
    QString medico(qint64 medId)
    {
        QSqlQuery q = conn->exec(
            QStringLiteral("SELECT Med_Nome FROM vestrel35_clientes.cad_medicos WHERE Med_ID=%1").arg(medId));
        return q.next() ? q.value(0).toString() : QString();
    }
    double despesas(int guId)
    {
        QSqlQuery q = conn->exec(
            QStringLiteral("SELECT COALESCE(SUM(Out_valorTotal), 0) FROM vestrel35_guias.consulta_outrasdespesas "
                           "WHERE GuID=%1")
                .arg(guId));
        q.next();
        return q.value(0).toDouble();
    }
    // The lines are numbered 1..n, of one unit, dated on the attendance and priced by the table;
    // the guide's totals are their sum plus the expenses.
    void conferePrecos(int guId, const QList<std::pair<QString, double>> &esperadas)
    {
        const QList<QSqlRecord> l = linhas(guId);
        ASSERT_EQ(l.size(), esperadas.size());
        const QSqlRecord g = guia(guId);
        double soma = 0;
        for (int i = 0; i < l.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l[i].value("SeqRef").toString().trimmed(), QString::number(i + 1));
            EXPECT_EQ(l[i].value("CodigoProcedimento").toString(), esperadas[i].first);
            EXPECT_EQ(l[i].value("Qtde").toInt(), 1);
            EXPECT_EQ(l[i].value("DataRealizacao").toDate(), g.value("DataAtendimento").toDate());
            EXPECT_DOUBLE_EQ(l[i].value("VrUnit").toDouble(), esperadas[i].second);
            EXPECT_DOUBLE_EQ(l[i].value("VrTotal").toDouble(), esperadas[i].second);
            soma += l[i].value("VrTotal").toDouble();
        }
        EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), myProcs::TBRound(soma, 2));
        EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), myProcs::TBRound(soma + despesas(guId), 2));
    }
};

} // namespace

TEST_F(EstradaSADT, FromGerarDeExamesThroughLinesEditsAndValidarToLiberarAndALotOfKindE)
{
    const auto limpa = GuiaEditorFixture::registraEditores();
    const auto tipoAt = SeletoresCodigo::tipoAtendimento();
    const QString cTipo = tipoAt.itens.value(21).first; // "23", accepted by the operator's 4.01.00
    // Saúde Vida's table: glucose 4,90, creatinine 5,20; the room fee 45,00
    const QList<std::pair<QString, double>> precos{{"40301630", 5.2}, {"40301630", 5.2}, {"40302040", 4.9}};

    int guId = -1;
    bool rodou = false;
    dialogs.onModal("TTISSGuiaSPSADTExamesV400", [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaSPSADTExamesV400 *>(w);
        FormDriver drive(f);
        guId = f->abertura().IDDaGuiaSPE;
        ASSERT_GT(guId, 0);
        ASSERT_NE(f->paginasLinhas, nullptr);
        const QSqlRecord nova = guia(guId);
        EXPECT_EQ(nova.value("GuTipoGuia").toString(), "S");
        EXPECT_EQ(nova.value("GuRegOrigem").toLongLong(), kExameSemGuia);
        EXPECT_EQ(nova.value("GuValida").toString(), "A");
        EXPECT_TRUE(log(*f).contains("A guia foi gerada."));
        EXPECT_TRUE(linhas(guId).isEmpty());

        // "Incluir/Alterar": one glucose, two creatinines
        dialogs.onModal("TIncluiProcedimentosSADTv400", [&](QWidget *d) {
            auto &inclui = *static_cast<TIncluiProcedimentosSADTv400 *>(d);
            FormDriver di(&inclui);
            for (const auto &[codigo, qtde] : {std::pair<const char *, int>{"40302040", 1}, {"40301630", 2}}) {
                di.replace("editBusca", QString::fromLatin1(codigo));
                di.click("btnBusca");
                di.click("rbVia1");
                inclui.editQtde->setValue(qtde);
                di.click("Button2");
            }
            di.click("btnFecha");
        });
        drive.click("btnIncluiProced");
        conferePrecos(guId, precos);
        EXPECT_TRUE(guia(guId).value("GuiLog").toString().contains(LinhasSADT::kLogRecalculo));

        // "Taxas" > "Incluir/Alterar": the room fee
        dialogs.onModal("TIncluiTaxasSADTv400", GuiaEditorFixture::incluiTaxa("60023058", 1));
        f->paginasLinhas->IncluirAlterar1->trigger();
        EXPECT_DOUBLE_EQ(despesas(guId), 45);

        // "Recalcular Todos": the same prices, the same numbers, the expense in the total
        drive.click("Button4");
        conferePrecos(guId, precos);
        EXPECT_DOUBLE_EQ(guia(guId).value("VrTotalGerarl").toDouble(), 5.2 + 5.2 + 4.9 + 45);

        // the fields the operator's rules ask for, by click
        dialogs.onModal("TSelecionaContratadoSolicitante", [](QWidget *d) {
            auto *s = static_cast<TSelecionaContratadoSolicitante *>(static_cast<QDialog *>(d));
            s->escolheSolicitante(s->lkpSolicitante->findData(1));
            FormDriver(d).click("btnConfirmar");
        });
        GuiaEditorFixture::clica(f, "lblUFSD");
        EXPECT_TRUE(topo(guia(guId)).contains("Alterou o profissional solicitante de: "));
        dialogs.onModal("TTipoAtendimento", [&](QWidget *d) {
            FormDriver(d).click(QStringLiteral("item%1").arg(TCodigoSeletor::indiceDoCodigo(tipoAt, cTipo)));
            FormDriver(d).click("btnSelecionar");
        });
        GuiaEditorFixture::clica(f, "DBText26");
        EXPECT_TRUE(topo(guia(guId)).endsWith(" para: " + cTipo)) << topo(guia(guId)).toStdString();
        dialogs.answerInput("12345678", "Informe a senha");
        GuiaEditorFixture::clica(f, "DBText14");
        EXPECT_TRUE(topo(guia(guId)).contains("Alterou a senha de: ")) << topo(guia(guId)).toStdString();
        dialogs.answerInput("8800631", "Informe o código da guia principal");
        GuiaEditorFixture::clica(f, "lblNumGuiaSolIntern");
        const QDate dia = nova.value("DataAtendimento").toDate();
        for (const auto &[clicado, data] :
             {std::pair<const char *, QDate>{"lblSenhaValidade", dia.addDays(30)}, {"Label12", dia}}) {
            dialogs.onModal("TInformarData", [data = data](QWidget *d) {
                d->findChild<QDateEdit *>("Dateedit")->setDate(data);
                FormDriver(d).click("btnSelecionar");
            });
            GuiaEditorFixture::clica(f, QString::fromLatin1(clicado));
        }
        dialogs.onModal("TIndicacaoClinicaF", [](QWidget *d) {
            d->findChild<QLineEdit *>("editIndicacao")->setText("Controle glicêmico");
            FormDriver(d).click("btnAplicar");
        });
        GuiaEditorFixture::clica(f, "DBText41");
        dialogs.answerMessageBox(Dialogs::Yes, "Alterar o caráter de atendimento para 1 - Eletivo?");
        GuiaEditorFixture::clica(f, "DBText39");
        const QSqlRecord editada = guia(guId);
        EXPECT_EQ(editada.value("NomeProfSolicitante").toString(), medico(1));
        EXPECT_EQ(editada.value("TipoAtendimento").toString(), cTipo);
        EXPECT_EQ(editada.value("Senha").toString(), "12345678");
        EXPECT_EQ(editada.value("NumGuiaSolIntern").toString(), "8800631");
        EXPECT_EQ(editada.value("SenhaValidade").toDate(), dia.addDays(30));
        EXPECT_EQ(editada.value("DataAutoriz").toDate(), dia);
        EXPECT_EQ(editada.value("IndicacaoClinica").toString(), QString::fromUtf8("Controle glicêmico"));
        EXPECT_EQ(editada.value("CaraterAtendimento").toString(), "1");
        EXPECT_EQ(editada.value("GuValida").toString(), "A");
        // every edit left its line on the log, newest first
        const QString registro = editada.value("GuiLog").toString();
        for (const char *texto : {"Alterou a validade da senha de: ", "Alterou a data de autorização de: ",
                                  "Alterou a indicação clínica de: ", "Alterou o caráter de atendimento de: "})
            EXPECT_TRUE(registro.contains(QString::fromUtf8(texto))) << texto;
        EXPECT_TRUE(topo(editada).contains(QString::fromUtf8("Alterou o caráter de atendimento de: ")));

        // "Validar" under the operator's real rules
        EXPECT_EQ(f->regras().consiste(f->vista()).texto, "OK");
        EXPECT_EQ(f->btnSave->text(), "Validar");
        drive.click("btnSave");
        EXPECT_EQ(guia(guId).value("GuValida").toString(), "V");
        EXPECT_TRUE(topo(guia(guId)).endsWith(GuiaConsultaRegras::logAprovado(GuiaConsultaRegras::Lado::Clinica)));
        EXPECT_TRUE(f->btnImprime->isEnabled());
        rodou = true;
        drive.click("btnClose");
    });
    GuiaEditorFixture::geraDeExames(dialogs, kExameSemGuia);
    ASSERT_TRUE(rodou);
    const int lotesAntes = lotes();

    // the billing editor: "Liberar", then "Lote:" into a new lot of kind "E"
    bool liberou = false;
    dialogs.onModal("TTISSGuiaSPSADTExamesFaturamentoV400", [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaSPSADTExamesFaturamentoV400 *>(w);
        EXPECT_EQ(f->btnSave->text(), "Liberar");
        FormDriver(f).click("btnSave");
        const QSqlRecord g = guia(guId);
        EXPECT_EQ(g.value("GuValida").toString(), "F");
        EXPECT_EQ(g.value("GuiFaturada").toString(), "N");
        EXPECT_TRUE(topo(g).endsWith(GuiaConsultaRegras::logAprovado(GuiaConsultaRegras::Lado::Faturamento)));
        dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaNovoLote);
        GuiaEditorFixture::clica(f, "txtCodigoLote");
        liberou = true;
        FormDriver(f).click("btnClose");
    });
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kSADTFaturamentoV400, {kExameSemGuia, guId}));
    ASSERT_TRUE(liberou);
    const QSqlRecord g = guia(guId);
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_EQ(g.value("GuiFaturada").toString(), "S");
    EXPECT_EQ(lotes(), lotesAntes + 1);
    EXPECT_TRUE(
        topo(g).endsWith(QStringLiteral("A guia foi incluída no lote número:") + g.value("CodigoLote").toString()))
        << topo(g).toStdString();
    QSqlQuery lote = conn->exec(QStringLiteral("SELECT TipoGuia, Cli_ID, OpCodigo FROM vestrel35_guias.lotenovopadrao "
                                               "WHERE IdLote=%1")
                                    .arg(g.value("CodigoLote").toInt()));
    ASSERT_TRUE(lote.next());
    EXPECT_EQ(lote.value(0).toString(), "E");
    EXPECT_EQ(lote.value(1).toInt(), 1);
    EXPECT_EQ(lote.value(2).toLongLong(), kSaudeVida);
    // the lines and totals went through unchanged
    const QList<QSqlRecord> l = linhas(guId);
    ASSERT_EQ(l.size(), 3);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), 5.2 + 5.2 + 4.9 + 45);
}

} // namespace estrada_sadt_test
