#include "frmTISSGuiaHonorarioIndividualV400.h"

#include "GuiaTela.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetReportRows.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "HonorarioEdicao.h"
#include "FormOpening.h"
#include "GuiaConsultaComum.h"
#include "GuiaHonorario.h"
#include "GuiasDados.h"
#include "ImpressaoGuiaConsultaFastReports.h"
#include "LinhasGuiaPaginas.h"
#include "HonorarioRegras.h"
#include "Session.h"
#include "frmContratadoExecutante.h"

#include <QPushButton>
#include <QTableView>
#include <QTabWidget>

using GuiaConsultaComum::registro;

TTISSGuiaHonorarioIndividualV400::TTISSGuiaHonorarioIndividualV400(
    const Aberturas::GuiaHonorarioV400 &abertura, QWidget *parent)
    : TGuiaEditorV400({QStringLiteral("TTISSGuiaHonorarioIndividualV400"),
                       QStringLiteral("Guia de Honorário Individual"),
                       QStringLiteral("GUIA DE HONORÁRIO INDIVIDUAL [FATURAMENTO]"), QStringLiteral("H"),
                       GuiaConsultaRegras::Lado::Faturamento},
                      parent),
      m_abertura(abertura)
{
    DbConnection *conn = DmClinica->UniConnectionCliente;
    dsGuia = GuiasDados::criaGuiaHonorario(this, conn);
    dsGuiaEdit = GuiasDados::criaGuiaHonorarioEdit(this, conn);
    dsExecutados = new Dataset(QStringLiteral("dsExecutados"), conn, this);
    // the lines in the one order of the grid, the numbering and the recalculation
    GuiasDados::preparaExecutados(*dsExecutados);
    const RegistrosSemConsulta registros = criaRegistrosSemConsulta();
    dsPaciente = registros.paciente;
    dsOperadora = registros.operadora;

    // the fee guide's fixed check (the empty set passes every guide until one is given)
    setRegras(fabricaRegras ? fabricaRegras() : HonorarioRegras::honorario(conn));
    registraClique(QStringLiteral("CodigoLote"), [this] { DBText3Click(); });

    // the page control: "Cabeçalho" holds the view; the lines' pages follow it
    if ((pgGuia = criaPaginas())) {
        // "Procedimentos" and "Resumo": the lines, their professionals, models and totals
        TLinhasGuiaPaginas::Anfitriao a;
        a.tipo = QStringLiteral("H");
        a.origem = QStringLiteral("H");
        a.faturamento = true;
        a.guia = [this] { return guiaAberta() ? dsGuia->value(QStringLiteral("GuID")).toLongLong() : -1; };
        a.operadora = [this] { return guiaAberta() ? dsGuia->value(QStringLiteral("OpNumero")).toLongLong() : 0; };
        a.dataAtendimento = [this] {
            return guiaAberta() ? dsGuia->value(QStringLiteral("DataAtendimento")).toDate() : QDate();
        };
        // the guide's professional is proposed only on a guide without appointment
        a.medicoProposto = [this] {
            return guiaAberta() && TipoOrigempfH == QLatin1String("P")
                       ? dsGuia->value(QStringLiteral("Med_ID")).toLongLong()
                       : 0;
        };
        a.consulta = [this] { return m_abertura.CstNumeroAHonorarioA; };
        a.atualiza = [this] { atualiza(); };
        paginasLinhas = new TLinhasGuiaPaginas(a, pgGuia, this);
        registraMarcavel(GuiaHonorario::kGradeLinhas, paginasLinhas->GrProcedimentos);
    }
    pinta(); // the empty view: sections shown, buttons off

    // "Cadastrar" closes the place-of-care section
    btnCadastroMedicoSolicitante = botaoNaSecao(GuiaHonorario::kSecaoLocal, QStringLiteral("Cadastrar"),
                                                QStringLiteral("btnCadastroMedicoSolicitante"),
                                                [this] { btnCadastroMedicoSolicitanteClick(); });
    HonorarioEdicao::registra(*this);
}

TTISSGuiaHonorarioIndividualV400::~TTISSGuiaHonorarioIndividualV400() = default;

qint64 TTISSGuiaHonorarioIndividualV400::operadora() const
{
    return m_vista.vazia() ? 0 : m_vista.guia.value(QStringLiteral("OpNumero")).toLongLong();
}

QString TTISSGuiaHonorarioIndividualV400::origem() const
{
    return TipoOrigempfH;
}

int TTISSGuiaHonorarioIndividualV400::RetornaVersaoTISSNumerica() const
{
    if (TipoOrigempfH != QLatin1String("P"))
        return 0;
    return GuiaConsultaRegras::RetornaVersaoTISSNumerica(
        registro(dsOperadora).value(QStringLiteral("Op_versaoTiss")).toString());
}

void TTISSGuiaHonorarioIndividualV400::abreRegistros()
{
    dsPaciente->close();
    dsOperadora->close();
    const QSqlRecord g = registro(dsGuia);
    if (TipoOrigempfH != QLatin1String("P") || g.isEmpty())
        return;
    abreRegistrosSemConsulta({dsPaciente, dsOperadora}, g);
}

void TTISSGuiaHonorarioIndividualV400::CarregaDadosVizuaisdaGuia()
{
    dsGuia->close();
    dsGuia->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuia->setParam(QStringLiteral("pGuID"), m_abertura.IDDaGuiaSPH);
    dsGuia->open();
    TipoOrigempfH = semConsulta() ? QStringLiteral("P") : QStringLiteral("C");
    abreRegistros();
    dsGuiaEdit->close();
    dsGuiaEdit->setParam(QStringLiteral("pGuID"), m_abertura.IDDaGuiaSPH);
    dsGuiaEdit->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuiaEdit->open();
    dsExecutados->close();
    if (!dsGuia->isEmpty()) {
        dsExecutados->setParam(QStringLiteral("pGuiID"), dsGuia->value(QStringLiteral("GuID")));
        dsExecutados->setParam(QStringLiteral("pCliID"), Session.cliId());
        dsExecutados->open();
    }
    if (paginasLinhas)
        paginasLinhas->atualiza();
}

bool TTISSGuiaHonorarioIndividualV400::guiaAberta() const
{
    return dsGuia && dsGuia->isOpen() && !dsGuia->isEmpty();
}

void TTISSGuiaHonorarioIndividualV400::limpa()
{
    dsGuia->close();
    dsGuiaEdit->close();
    dsExecutados->close();
    if (paginasLinhas)
        paginasLinhas->atualiza();
    pinta();
}

void TTISSGuiaHonorarioIndividualV400::CarregaDadosGuia()
{
    CarregaDadosVizuaisdaGuia();
    if (!dsGuia->isOpen() || dsGuia->isEmpty()) {
        limpa(); // no fee guide of this clinic: the view stays empty
        return;
    }
    // a guide without appointment needs a usable TISS version of its operator ("Nenhuma", empty,
    // unknown or no operator row stop alike): no fee guide is released or put into a lot at version 0
    if (TipoOrigempfH == QLatin1String("P") && RetornaVersaoTISSNumerica() == 0) {
        GuiaAlteracao::aviso(GuiaConsultaRegras::mensagemSemVersao());
        limpa();
        return;
    }
    pinta(); // ValidaVersaoGuia lies in the view
    // the check only paints while loading; its text is dropped
    RestauraCor();
    ConsisteForm();
}

GuiaVista::Vista TTISSGuiaHonorarioIndividualV400::montaVista()
{
    const QSqlRecord g = (dsGuia && dsGuia->isOpen()) ? registro(dsGuia) : QSqlRecord();
    const QSqlRecord linha = (dsExecutados && dsExecutados->isOpen()) ? registro(dsExecutados) : QSqlRecord();
    return GuiaHonorario::vista(g, linha);
}

GuiaConsultaRegras::AtualizacaoEstatica
TTISSGuiaHonorarioIndividualV400::atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g)
{
    // a guide of an appointment is compared with nothing
    if (TipoOrigempfH != QLatin1String("P"))
        return {};
    // the registers as they are now
    abreRegistros();
    return GuiaHonorario::atualizaDadosEstaticos(g.guia, registro(dsOperadora), registro(dsPaciente));
}

bool TTISSGuiaHonorarioIndividualV400::recusaGuiaEmLote()
{
    return recusaSeEmLote(true);
}

bool TTISSGuiaHonorarioIndividualV400::alteraGuia(const GuiaAlteracao::Calculo &calculo, const QString &titulo)
{
    return altera(calculo, titulo);
}

void TTISSGuiaHonorarioIndividualV400::btnCadastroMedicoSolicitanteClick()
{
    // the register only: its choice is not used here and the guide does not change
    Forms::execModal(new TContratadoExecutante(this));
}

void TTISSGuiaHonorarioIndividualV400::DBText3Click()
{
    incluiNoLote(QStringLiteral("H"));
}

void TTISSGuiaHonorarioIndividualV400::imprime()
{
    // the row as stored now; the holder lives for this print only
    dsGuiaEdit->close();
    dsGuiaEdit->open();
    TImpressaoGuiaConsultaFastReports h;
    DatasetReportRows guia(dsGuia), faixa(dsGuia), linhas(dsExecutados);
    h.frxHonorario = &guia;
    h.frxHonorarioBand = &faixa;
    h.frxProHonorario = &linhas;
    h.print(h.fastHonorario);
}
