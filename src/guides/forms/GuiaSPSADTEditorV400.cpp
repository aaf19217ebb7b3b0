/*
 * Runs the SP/SADT guide editor for both the clinic and the billing side. The guide row comes from
 * dsGuia and dsGuiaEdit, while patient, doctor and operator data come through registros(), which
 * hides whether an appointment or separate registers supply them. The clinic side opens those
 * registers before the guide, because a new guide is created from them; the billing side opens the
 * guide first, because a guide without appointment names its own patient and operator. Edits go
 * through altera, which reopens the datasets and repaints, so values held across it may be stale.
 */
#include "GuiaSPSADTEditorV400.h"

#include "GuiaTela.h"

#include "AppError.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "SADTEdicao.h"
#include "DmClinicaDados.h"
#include "GuiaConsultaComum.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaLarguras.h"
#include "GuiaSADT.h"
#include "GuiaSADTImpressao.h"
#include "GuiasDados.h"
#include "SADTRegras.h"
#include "Session.h"
#include "frmCadastroMedicoSolicitante.h"
#include "LinhasGuiaPaginas.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace GuiaConsultaRegras;

namespace {

using GuiaConsultaComum::poe;
using GuiaConsultaComum::registro;

// A charge-kind switch: the contracted parties and the requester as a new guide of kind `tipo`
// copies them, the kind and its log line.
GuiaAlteracao::Alteracao trocaCobranca(const QSqlRecord &c, const Clinica &clinica, const QString &tipo,
                                       const std::optional<Cooperativa> &coop, const QString &log)
{
    // Builds the full column set of a new guide but takes over just the contracted parties, the
    // requester and the charge kind, so the guide's other columns are left out of the change. A
    // listed column that the map lacks would enter the change as an empty value, so these names
    // must match those colunasNovaGuia gives.
    const QVariantMap m = GuiaSADT::colunasNovaGuia(c, clinica, tipo, coop, QString(), false, QString());
    GuiaSADT::confereCopias(m);
    GuiaAlteracao::Alteracao a;
    for (const char *col :
         {"CodigoOperadora", "NomeContratadoExecutante", "CnesExecutante", "ContratadoSolOperadora",
          "NomeContratadoSol", "NomeProfSolicitante", "ConselhoProfSol", "NumeroConsSol", "UFProfSol", "CBOSol"})
        a.colunas[QLatin1String(col)] = m.value(QLatin1String(col));
    a.colunas[QStringLiteral("GuTipoCobranca")] = tipo;
    a.log << log;
    return a;
}

} // namespace

// The datasets must exist before the pages and the first pinta, which read them. Nothing is loaded
// here: the guide arrives when the form is first shown and the base class runs CarregaDadosGuia.
TGuiaSPSADTEditorV400::TGuiaSPSADTEditorV400(const Tipo &tipo, const Aberturas::GuiaSADTV400 &abertura, QWidget *parent)
    : TGuiaEditorV400(tipo, parent), m_abertura(abertura)
{
    DbConnection *conn = DmClinica->UniConnectionCliente;
    dsConsulta = GuiasDados::criaConsulta(this, conn);
    dsGuia = GuiasDados::criaGuiaSADT(this, conn);
    dsGuiaEdit = GuiasDados::criaGuiaSADTEdit(this, conn);
    if (faturamento()) {
        const RegistrosSemConsulta registros = criaRegistrosSemConsulta();
        dsPaciente = registros.paciente;
        dsOperadora = registros.operadora;
        registraClique(QStringLiteral("CodigoLote"), [this] { DBText3Click(); });
    }

    // the page control: "Cabeçalho" holds the view; the lines, expenses and summary pages follow it
    if ((pgGuia = criaPaginas())) {
        paginasLinhas = new TLinhasGuiaPaginas(anfitriaoLinhas(), pgGuia, this);
        // the line rules paint the executed lines' grid
        registraMarcavel(SADTRegras::kGradeExecutados, paginasLinhas->GrProcedimentos);
    }
    // This has to precede botaoNaSecao below, which returns null when the view has no such
    // section.
    pinta(); // the empty view: sections shown, buttons off

    // "Cadastrar Solicitante" closes the requester's section
    btnCadastroMedicoSolicitante = botaoNaSecao(QStringLiteral("pnlSolicitante"), QStringLiteral("Cadastrar Solicitante"),
                                                QStringLiteral("btnCadastroMedicoSolicitante"),
                                                [this] { btnCadastroMedicoSolicitanteClick(); });
    // the click-to-edit items of "Cabeçalho"
    SADTEdicao::registra(*this, [this](const GuiaAlteracao::Calculo &c) { return altera(c); });
}

void TGuiaSPSADTEditorV400::btnCadastroMedicoSolicitanteClick()
{
    if (m_vista.vazia())
        return;
    // A guide already in a lot is refused on the billing side even though opening the registry
    // leaves the guide unchanged.
    if (faturamento() && recusaGuiaEmLote())
        return;
    // the registry opens on the requesting doctors ("S") with an empty list ("*"); the guide is
    // not changed, the requesters' list is read again when it closes
    frmCadastroMedicoSolicitante::AbreCadastroMedicoSolicitante(this);
}

TGuiaSPSADTEditorV400::~TGuiaSPSADTEditorV400() = default;

qint64 TGuiaSPSADTEditorV400::operadora() const
{
    // billing side: the guide's own operator; clinic side: the appointment's
    if (faturamento() && !m_vista.vazia())
        return m_vista.guia.value(QStringLiteral("OpNumero")).toLongLong();
    // Before the registers are read registros() is empty, so this gives 0.
    return registros().value(QStringLiteral("Op_ID")).toLongLong();
}

// Gives one record with the appointment query's column names, whatever the origin. For a billing
// guide without appointment it starts from the operator row and lays the patient's columns, then
// the guide's doctor and date, over it. Callers can therefore read Op_ID, Pac_Nome or Med_ID
// without testing the origin. An empty record means the registers were not read yet or have no
// appointment or operator row.
QSqlRecord TGuiaSPSADTEditorV400::registros() const
{
    if (!m_registrosLidos)
        return {};
    if (!faturamento() || TipoOrigempfS != QLatin1String("P"))
        return registro(dsConsulta);
    QSqlRecord r = registro(dsOperadora);
    if (r.isEmpty())
        return r;
    const QSqlRecord guia = registro(dsGuia);
    const QSqlRecord paciente = registro(dsPaciente);
    // A patient no longer found does not stop the guide: the code and name copied into the guide
    // stand in, and the other patient columns stay absent.
    if (paciente.isEmpty()) {
        poe(r, QStringLiteral("Pac_Codigo"), guia.value(QStringLiteral("PacCodigo")));
        poe(r, QStringLiteral("Pac_Nome"), guia.value(QStringLiteral("NomePaciente")));
    } else {
        for (int i = 0; i < paciente.count(); ++i)
            poe(r, paciente.fieldName(i), paciente.value(i));
    }
    poe(r, QStringLiteral("Med_ID"), guia.value(QStringLiteral("Med_ID")));
    poe(r, QStringLiteral("COn_Data"), guia.value(QStringLiteral("DataAtendimento")));
    return r;
}

// Opens the registers for the guide's origin and returns false when the guide cannot be worked on.
// On the billing side an opener value of -1 means no appointment and sets the origin to "P";
// another value, say 512, sets "C" and is used as the appointment's code. The origin must be set
// before registros() is called, as that method chooses its source by it.
bool TGuiaSPSADTEditorV400::abreRegistros()
{
    const bool semConsulta = faturamento() && m_abertura.CstNumeroAGUIASPExamesA == -1;
    if (faturamento())
        TipoOrigempfS = semConsulta ? QStringLiteral("P") : QStringLiteral("C");
    dsConsulta->close();
    if (!semConsulta) {
        dsConsulta->setParam(QStringLiteral("pCliID"), Session.cliId());
        dsConsulta->setParam(QStringLiteral("pConCodigo"), m_abertura.CstNumeroAGUIASPExamesA);
        dsConsulta->open();
        m_registrosLidos = true;
        if (dsConsulta->isEmpty()) {
            GuiaAlteracao::aviso(mensagemSemConsulta());
            return false;
        }
    } else {
        // The patient and operator codes come from the guide row, so dsGuia must already be open
        // here.
        const QSqlRecord guia = registro(dsGuia);
        if (guia.isEmpty())
            return false; // nothing to show: no SP/SADT guide of this clinic
        abreRegistrosSemConsulta({dsPaciente, dsOperadora}, guia);
        m_registrosLidos = true;
    }
    // a usable TISS version: empty, "Nenhuma", an unknown text or no operator row stop alike
    if (RetornaVersaoTISSNumerica(registros().value(QStringLiteral("Op_versaoTiss")).toString()) == 0) {
        GuiaAlteracao::aviso(mensagemSemVersao());
        return false;
    }
    return true;
}

// Runs the same queries again with the parameters abreRegistros left in them, so that method must
// have run before.
void TGuiaSPSADTEditorV400::reabreRegistros()
{
    if (faturamento() && TipoOrigempfS == QLatin1String("P")) {
        dsPaciente->close();
        dsPaciente->open();
        dsOperadora->close();
        dsOperadora->open();
    } else {
        dsConsulta->close();
        dsConsulta->open();
    }
}

// Both datasets are closed before painting because montaVista builds an empty view when dsGuia has
// no row.
void TGuiaSPSADTEditorV400::limpa()
{
    dsGuia->close();
    dsGuiaEdit->close();
    pinta();
}

// Clears the registers flag first so that registros() cannot return rows from an earlier load. The
// final pinta comes after the charge kind is settled, since the view is built from it, and the
// rules and check come last because they paint over that view. A failed step returns before them;
// the billing side also empties the view.
void TGuiaSPSADTEditorV400::CarregaDadosGuia()
{
    m_registrosLidos = false;
    if (faturamento()) {
        // the guide first, then the registers of its origin
        CarregaDadosVizuaisdaGuia();
        if (m_vista.vazia() && (!dsGuia->isOpen() || dsGuia->isEmpty())) {
            limpa();
            return;
        }
        if (!abreRegistros()) {
            limpa();
            return;
        }
        VerificaTipoCobarncaEmEdicao();
    } else {
        if (!abreRegistros())
            return;
        if (m_abertura.NovaGuiaSPExame) {
            if (!CriaNovaGuia())
                return;
            CarregaDadosVizuaisdaGuia();
        } else {
            CarregaDadosVizuaisdaGuia();
            VerificaTipoCobarncaEmEdicao();
        }
    }
    pinta();
    // the operator's required values and the check's paint; the check never writes
    FiltraCamposObrigatorios();
    ConsisteForm();
}

// Needs the registers open, since the new guide copies from them. The new GuID is stored before
// returning because CarregaDadosVizuaisdaGuia looks the guide up by it, and clearing the flag
// keeps a second load from creating another guide.
bool TGuiaSPSADTEditorV400::CriaNovaGuia()
{
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 guId = GuiaSADT::cria(conn, registros(), GuiaConsultaGravacao::leClinica(conn, Session.cliId()));
    m_abertura.IDDaGuiaSPE = guId;
    m_abertura.NovaGuiaSPExame = false; // created: the next load shows it
    return true;
}

void TGuiaSPSADTEditorV400::CarregaDadosVizuaisdaGuia()
{
    dsGuia->close();
    dsGuia->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuia->setParam(QStringLiteral("pGuID"), m_abertura.IDDaGuiaSPE);
    dsGuia->open();
    dsGuiaEdit->close();
    dsGuiaEdit->setParam(QStringLiteral("pGuID"), m_abertura.IDDaGuiaSPE);
    dsGuiaEdit->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuiaEdit->open();
    // only the guide of the origin the opener named (its appointment, or none: -1)
    const bool daOrigem =
        !dsGuia->isEmpty() && dsGuia->value(QStringLiteral("GuRegOrigem")).toLongLong() == m_abertura.CstNumeroAGUIASPExamesA;
    // For example, an opener naming appointment 512 does not get a guide whose GuRegOrigem is -1:
    // both datasets are closed and the view turns out empty. The line pages are refreshed in this
    // case too, so they do not keep showing the previous guide's lines.
    if (!daOrigem) {
        dsGuia->close();
        dsGuiaEdit->close();
        if (paginasLinhas)
            paginasLinhas->atualiza();
        return;
    }
    TipodeCobrancaGC = dsGuia->value(QStringLiteral("GuTipoCobranca")).toString();
    if (paginasLinhas)
        paginasLinhas->atualiza();
}

// The edit row's charge kind replaces the one taken from dsGuia; without an edit row the earlier
// value stays.
void TGuiaSPSADTEditorV400::VerificaTipoCobarncaEmEdicao()
{
    if (dsGuiaEdit->isOpen() && !dsGuiaEdit->isEmpty())
        TipodeCobrancaGC = dsGuiaEdit->value(QStringLiteral("GuTipoCobranca")).toString();
}

GuiaVista::Vista TGuiaSPSADTEditorV400::montaVista()
{
    const QSqlRecord guia = registro(dsGuia);
    // The charge kind is passed from the member, not read from the row, so TipodeCobrancaGC must
    // be current before a repaint.
    GuiaVista::Vista v = GuiaSADT::vista(guia, guia.isEmpty() ? QString() : TipodeCobrancaGC);
    if (!v.vazia()) {
        VersaoGuiaCheckExames = v.versao;
        // the executed lines the check counts (rules of at least one line)
        v.executados = SADTRegras::contaExecutados(*DmClinica->UniConnectionCliente, Session.cliId(),
                                                   guia.value(QStringLiteral("GuID")).toLongLong());
    }
    return v;
}

// Computes the action's copied-data refresh from registers read anew, not from those loaded with
// the form. The checks throw before a change is built, so a missing register or unusable TISS
// version yields no partial refresh.
AtualizacaoEstatica TGuiaSPSADTEditorV400::atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g)
{
    // the registers as they are now
    reabreRegistros();
    const QSqlRecord r = registros();
    if (r.isEmpty())
        throw AppError(faturamento() && TipoOrigempfS == QLatin1String("P") ? mensagemSemVersao()
                                                                          : mensagemSemConsulta());
    if (RetornaVersaoTISSNumerica(r.value(QStringLiteral("Op_versaoTiss")).toString()) == 0)
        throw AppError(mensagemSemVersao());
    // The widths are checked on the register values before these are copied into the guide.
    GuiaLarguras::confere(r.value(QStringLiteral("Op_RegANS")).toString(), QStringLiteral("Registro na ANS"),
                          QStringLiteral("RegANS"));
    GuiaLarguras::confere(r.value(QStringLiteral("Pac_Nome")).toString(), QStringLiteral("Nome"),
                          QStringLiteral("NomePaciente"));
    AtualizacaoEstatica a = GuiaConsultaRegras::atualizaDadosEstaticos(g.guia, r);
    // a password validity left without a password is cleared here, once, under the lot check
    if (g.guia.value(QStringLiteral("Senha")).toString().trimmed().isEmpty()
        && !g.guia.value(QStringLiteral("SenhaValidade")).isNull()) {
        // A password holding only spaces counts as none, so "  " with a validity set gives an
        // empty validity and one log line; when both are empty nothing is added.
        a.colunas[QStringLiteral("SenhaValidade")] = QVariant();
        a.log << QStringLiteral("A data de validade da senha foi removida por não possuir senha");
    }
    return a;
}

// Uses the default argument, so a guide that is gone is not refused here, only one that is in a
// lot.
bool TGuiaSPSADTEditorV400::recusaGuiaEmLote()
{
    return recusaSeEmLote();
}

void TGuiaSPSADTEditorV400::DBText3Click()
{
    if (!faturamento())
        return;
    incluiNoLote(QStringLiteral("E"));
}

// Switches the guide to cooperative charging when the operator and the doctor share a cooperative.
// Registers and clinic are read before altera, while the shared cooperative is looked up inside
// it, when the guide row is already locked.
bool TGuiaSPSADTEditorV400::TrocaConvenioPorCooperativa()
{
    if (faturamento() && recusaGuiaEmLote())
        return false;
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cliId = Session.cliId();
    const QSqlRecord c = registros();
    const qint64 opId = c.value(QStringLiteral("Op_ID")).toLongLong();
    const qint64 medId = c.value(QStringLiteral("Med_ID")).toLongLong();
    const Clinica clinica = GuiaConsultaGravacao::leClinica(conn, cliId);
    const bool trocou = altera([&](const GuiaAlteracao::GuiaTravada &) {
        const std::optional<Cooperativa> coop =
            cooperativaComum(GuiaConsultaGravacao::cooperativasDaOperadora(conn, cliId, opId),
                             GuiaConsultaGravacao::cooperativasDoMedico(conn, cliId, medId));
        // With no shared cooperative the charge kind and the copied columns stay as they are and
        // the change carries only a log line. A true result therefore means that something was
        // written, not that the kind was switched.
        if (!coop) {
            GuiaAlteracao::Alteracao a;
            a.log << logSemCooperativa();
            a.guValida.clear();
            return a;
        }
        GuiaAlteracao::Alteracao a = trocaCobranca(c, clinica, QStringLiteral("O"), coop,
                                                   QStringLiteral("Alterou o tipo de cobrança para Cooperativa."));
        // the totals stay equal to the lines and expenses
        a.somaTotais = true;
        return a;
    });
    // The kind is read back from the edit row instead of being set to "O", so a refused or
    // log-only change leaves the stored kind in use.
    VerificaTipoCobarncaEmEdicao();
    return trocou;
}

// The reverse switch needs no cooperative, so it passes none and has no case that only writes a
// log line.
bool TGuiaSPSADTEditorV400::TrocaCooperativaPorConvenio()
{
    if (faturamento() && recusaGuiaEmLote())
        return false;
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const QSqlRecord c = registros();
    const Clinica clinica = GuiaConsultaGravacao::leClinica(conn, Session.cliId());
    const bool trocou = altera([&](const GuiaAlteracao::GuiaTravada &) {
        return trocaCobranca(c, clinica, QStringLiteral("C"), std::nullopt,
                             QStringLiteral("Alterou o tipo de cobrança para Convênio."));
    });
    VerificaTipoCobarncaEmEdicao();
    return trocou;
}

void TGuiaSPSADTEditorV400::imprime()
{
    GuiaSADTImpressao::imprime(dsGuia, dsGuiaEdit, this);
}

// The line pages receive functions instead of values because they are built before a guide is
// loaded. Each function reads the datasets when called and so follows the guide now shown. With no
// guide open the id is -1, and on the billing side the operator is 0 and the date is null.
TLinhasGuiaPaginas::Anfitriao TGuiaSPSADTEditorV400::anfitriaoLinhas()
{
    TLinhasGuiaPaginas::Anfitriao a;
    a.tipo = QStringLiteral("S");
    a.origem = faturamento() ? QStringLiteral("P") : QStringLiteral("C");
    a.faturamento = faturamento();
    a.guia = [this] {
        return dsGuia->isOpen() && !dsGuia->isEmpty() ? dsGuia->value(QStringLiteral("GuID")).toLongLong() : -1;
    };
    a.operadora = [this] {
        if (faturamento())
            return dsGuia->isOpen() && !dsGuia->isEmpty() ? dsGuia->value(QStringLiteral("OpNumero")).toLongLong()
                                                          : qint64(0);
        return registros().value(QStringLiteral("Op_ID")).toLongLong();
    };
    a.dataAtendimento = [this] {
        if (faturamento())
            return dsGuia->isOpen() && !dsGuia->isEmpty() ? dsGuia->value(QStringLiteral("DataAtendimento")).toDate()
                                                          : QDate();
        return registros().value(QStringLiteral("COn_Data")).toDate();
    };
    a.medicoProposto = [this] { return registros().value(QStringLiteral("Med_ID")).toLongLong(); };
    a.consulta = [this] { return m_abertura.CstNumeroAGUIASPExamesA; };
    // This refresh also reaches paginasLinhas->atualiza() through CarregaDadosVizuaisdaGuia, so
    // the pages must not call it from their own atualiza, or the two would call each other without
    // end.
    a.atualiza = [this] { atualiza(); };
    return a;
}
