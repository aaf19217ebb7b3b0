// The billing worklist's actions on its selected guide: open it in its billing editor, a new
// guide without appointment, make or remove an appeal copy, the manual receipt (the receipt
// wizard) and the automatic receipts of one guide or of its whole lot.
#include "frmFaturaGuias.h"

#include "Aberturas.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FaturaGuiasAcoes.h"
#include "FaturaGuiasExibicao.h"
#include "FaturaGuiasGrade.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiasEditores.h"
#include "GuiasGeracao.h"
#include "RecebimentoGuiaGravacao.h"
#include "RecebimentoGuiaRegras.h"
#include "RegisteredForms.h"
#include "Session.h"
#include "frmGeraNovaGuia.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace FaturaGuias;

namespace {

QString texto(const QVariantMap &linha, const char *campo)
{
    return linha.value(QLatin1String(campo)).toString();
}

qint64 chave(const QVariantMap &linha, const char *campo)
{
    return linha.value(QLatin1String(campo)).toLongLong();
}

void info(const QString &mensagem, const QString &caption = kCaption)
{
    Dialogs::messageBox(mensagem, caption, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

void TFaturaGuias::conectaAcoes()
{
    Forms::connectHandler(Guia1, &QAction::triggered, this, [this] { Guia1Click(); });
    Forms::connectHandler(btnNovaGuia, &QPushButton::clicked, this, [this] { btnNovaGuiaClick(); });
    Forms::connectHandler(Gerarguiaderecurso1, &QAction::triggered, this, [this] { Gerarguiaderecurso1Click(); });
    Forms::connectHandler(ExcluirGuiadeRecurso1, &QAction::triggered, this, [this] { ExcluirGuiadeRecurso1Click(); });
    Forms::connectHandler(Receber1, &QAction::triggered, this, [this] { Receber1Click(); });
    Forms::connectHandler(EfetuarRecebimentoSemGlosa1, &QAction::triggered, this,
                          [this] { EfetuarRecebimentoSemGlosa1Click(); });
    Forms::connectHandler(Efetuarrecebimentoautomticodetodasasguiasdestelote1, &QAction::triggered, this,
                          [this] { Efetuarrecebimentoautomticodetodasasguiasdestelote1Click(); });
}

void TFaturaGuias::pesquisaPor(QLineEdit *edit, const QString &valor)
{
    LimpaCampos();
    rgTodas->setChecked(true);
    edit->setText(valor);
    btnPesquisarClick();
}

// "Guia": the guide in its billing editor; a guide of an appointment only once it is done.
void TFaturaGuias::Guia1Click()
{
    const QVariantMap linha = linhaAtual();
    if (linha.isEmpty() || semGuia(linha))
        return;
    if (texto(linha, "Con_Status") != QLatin1String("R")) {
        info(kMsgNaoRealizada);
        return;
    }
    ShowWaitMessage(kEsperaCarregando, [&] {
        GuiasEditores::abreV400(texto(linha, "GuRegTipo"), texto(linha, "GuTipoGuia"), chave(linha, "GuRegOrigem"),
                                chave(linha, "GuID"));
    });
    btnPesquisarClick();
}

// "Nova Guia": the assistant, then the guide without appointment made and opened in its editor.
// The list is not searched again.
void TFaturaGuias::btnNovaGuiaClick()
{
    ShowWaitMessage(kEsperaPesquisa, [&] {
        frmGeraNovaGuia::CNGM = false;
        Forms::execModal(new TGeraNovaGuia(this));
        if (!frmGeraNovaGuia::CNGM)
            return;
        using namespace frmGeraNovaGuia;
        const QString tipo = CNGTPGUIA;
        qint64 guId = -1;
        if (tipo == QLatin1String("C"))
            guId = meusProcedimentos::GerarGuiaConsulta(CNGDATA, CNGConvenio, CNGProfissional, CNGEspecialidade,
                                                        CNGProntuario);
        else if (tipo == QLatin1String("S"))
            guId = meusProcedimentos::GerarGuiaSADT(CNGDATA, CNGConvenio, CNGProfissional, CNGEspecialidade,
                                                    CNGProntuario);
        else if (tipo == QLatin1String("H"))
            guId = meusProcedimentos::GerarGuiaHonorario(CNGDATA, CNGConvenio, CNGProfissional, CNGEspecialidade,
                                                         CNGProntuario);
        else
            return;
        GuiasEditores::abreV400(tipo == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("O"), tipo, -1, guId);
    });
}

// "Gerar guia de recurso": one appeal copy of an ordinary guide of a finalised lot; on success the
// guides of its appointment are listed, the copy among them.
void TFaturaGuias::Gerarguiaderecurso1Click()
{
    const QVariantMap linha = linhaAtual();
    if (linha.isEmpty() || semGuia(linha))
        return;
    if (texto(linha, "LoteSituacao") != QLatin1String("F")) {
        info(kMsgRecursoSemLoteFinalizado, kCaptionRecurso);
        return;
    }
    const QString origem = texto(linha, "GuRegTipo");
    if (origem == QLatin1String("H")) {
        info(kMsgRecursoHonorario);
        return;
    }
    if (origem != QLatin1String("O"))
        return;
    const QString tipo = texto(linha, "GuTipoGuia");
    if (tipo != QLatin1String("C") && tipo != QLatin1String("S"))
        return;
    QString resposta;
    ShowWaitMessage(kEsperaGerandoRecurso, [&] {
        resposta = tipo == QLatin1String("C")
                       ? meusProcedimentos::ClonaGuiaConsulta(chave(linha, "GuID"), double(chave(linha, "GuRegOrigem")))
                       : meusProcedimentos::ClonaGuiaSADT(chave(linha, "GuID"), double(chave(linha, "GuRegOrigem")));
    });
    if (resposta == QLatin1String("OK"))
        pesquisaPor(editNumeroRegistro, texto(linha, "GuRegOrigem"));
    else
        Dialogs::messageBox(resposta == QLatin1String("EXISTE") ? kMsgRecursoExiste : kMsgRecursoFalha,
                            kCaptionRecurso, Dialogs::Icon::Error, Dialogs::Ok);
}

// "Remover Guia de Recurso": an appeal copy in no lot is cancelled and leaves the list.
void TFaturaGuias::ExcluirGuiadeRecurso1Click()
{
    const QVariantMap linha = linhaAtual();
    if (linha.isEmpty() || semGuia(linha) || !ehRecurso(linha))
        return;
    if (emLote(linha)) {
        info(kMsgRecursoEmLote);
        return;
    }
    if (Dialogs::messageBox(kPerguntaRemoverRecurso, kCaption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                            Dialogs::No)
        != Dialogs::Yes)
        return;
    bool removida = false;
    ShowWaitMessage(kEsperaRemovendoRecurso, [&] {
        removida = removeRecurso(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor,
                                 chave(linha, "GuID"));
    });
    if (!removida) { // put into a lot by another desk meanwhile
        info(kMsgRecursoEmLote);
        return;
    }
    for (int i = 0; i < linhas().size(); ++i)
        if (linhas().at(i).value(QStringLiteral("GuID")) == linha.value(QStringLiteral("GuID"))) {
            m_grade->remove(i);
            break;
        }
    Soma();
}

// "Efetuar Recebimento manual desta guia": the receipt wizard, then the list searched again.
void TFaturaGuias::Receber1Click()
{
    const QVariantMap linha = linhaAtual();
    if (linha.isEmpty() || semGuia(linha) || !recebivel(linha))
        return;
    ShowWaitMessage(kEsperaCarregando, [&] {
        RegisteredForms::openModal(Aberturas::kAssistenteRecebimentoGuia,
                                   {.pCodigoGuia = chave(linha, "GuID"),
                                    .pTituloGuiaE = RecebimentoGuia::tituloGuia(texto(linha, "GuTipoGuia"))});
    });
    btnPesquisarClick();
}

void TFaturaGuias::recebeAutomatico(const QVariantMap &guia)
{
    if (!recebivel(guia))
        return;
    RecebimentoGuiaGravacao::Resultado r;
    ShowWaitMessage(kEsperaCarregando,
                    [&] { r = RecebimentoGuiaGravacao::forSession().recebeTudo(chave(guia, "GuID"), true); });
    if (!r.recusa.isEmpty())
        info(r.recusa);
    if (r.linhasPuladas)
        info(RecebimentoGuia::kMsgLinhasPuladas);
}

// "Efetuar Recebimento automático desta guia": every line and listed expense received in full.
void TFaturaGuias::EfetuarRecebimentoSemGlosa1Click()
{
    const QVariantMap linha = linhaAtual();
    if (linha.isEmpty() || semGuia(linha))
        return;
    recebeAutomatico(linha);
    btnPesquisarClick();
}

// "Efetuar recebimento automático de todas as guias deste lote": every guide of the lot as stored
// (whatever charge kind the list shows) received as above; then the lot's guides are listed.
void TFaturaGuias::Efetuarrecebimentoautomticodetodasasguiasdestelote1Click()
{
    const QVariantMap linha = linhaAtual();
    if (linha.isEmpty() || semGuia(linha))
        return;
    if (!emLote(linha)) {
        info(kMsgGuiaSemLote);
        return;
    }
    const qint64 lote = chave(linha, "CodigoLote");
    for (const QVariantMap &guia : guiasDoLote(*DmClinica->UniConnectionCliente, Session.cliId(), lote))
        recebeAutomatico(guia);
    pesquisaPor(editLote, QString::number(lote));
}
