#pragma once
// The windows one part of the program opens by name while another part builds them, each with
// the struct it is opened with. The fields keep the names of the values the windows are known
// by (IDDaGuiaC, CstNumeroAgC...), so a value can be followed from the opener into the form.
// Every key is a qint64.
//
//   RegisteredForms::openModal(Aberturas::kConsultaV400,
//                              {.CstNumeroAGUIAConsultaA = con, .IDDaGuiaC = guid, .NovaGuiaConsulta = false});
//
// The registration (FormRegistry::add(Aberturas::kConsultaV400, ...)) and every opener name the
// same constant, whose type carries the struct: another struct does not compile.
//
// A window that hands a value back (a picker's chosen code) is an Escolha<A, R>: its form derives
// from Resposta<R>, and the opener gets the value typed:
//
//   std::optional<qint64> entrada = RegisteredForms::escolhe(Aberturas::kLocalizaPacienteEspera, {...});
#include "Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace Aberturas {

// A window of the form registry (its class name) and the struct it is opened with.
template <class A>
struct Janela
{
    using Abertura = A;
    QString nome;
    bool operator==(const Janela &) const = default;
};

// A window opened with A that hands back a value of type R.
template <class A, class R>
struct Escolha : Janela<A>
{
    using Resultado = R;
};

// What a form of an Escolha hands back once it closed: no value when the user closed it
// without choosing.
template <class R>
class Resposta
{
public:
    virtual ~Resposta() = default;
    virtual std::optional<R> resposta() const = 0;
};

// A window together with the values it is to be opened with.
template <class A>
struct Entrega
{
    Janela<A> janela;
    A valores;
    bool operator==(const Entrega &) const = default;
};

// --- the TISS 4.00 guide editors ----------------------------------------------------------------

// Clinic side of the consultation guide: an existing guide, or (NovaGuiaConsulta) a new guide of
// the appointment; the editor replaces IDDaGuiaC with the new GuID once it has created the row.
struct GuiaConsultaV400
{
    qint64 CstNumeroAGUIAConsultaA = 0; // the appointment (Con_Codigo)
    qint64 IDDaGuiaC = -1;              // the guide's GuID; -1 for none yet
    bool NovaGuiaConsulta = false;      // create the appointment's guide first
    bool operator==(const GuiaConsultaV400 &) const = default;
};

// Clinic side of the SP/SADT guide, as above.
struct GuiaSADTV400
{
    qint64 CstNumeroAGUIASPExamesA = 0;
    qint64 IDDaGuiaSPE = -1;
    bool NovaGuiaSPExame = false;
    bool operator==(const GuiaSADTV400 &) const = default;
};

// Billing side of the consultation guide: the guide's GuRegOrigem (the appointment; -1 for a guide
// made without one, origin "P") and the guide. The origin follows from the appointment.
struct GuiaConsultaFaturamentoV400
{
    qint64 CstNumeroAGUIAConsultaA = -1;
    qint64 IDDaGuiaC = -1;
    bool operator==(const GuiaConsultaFaturamentoV400 &) const = default;
};

// Billing side of the SP/SADT guide, as above.
struct GuiaSADTFaturamentoV400
{
    qint64 CstNumeroAGUIASPExamesA = -1;
    qint64 IDDaGuiaSPE = -1;
    bool operator==(const GuiaSADTFaturamentoV400 &) const = default;
};

// The individual fee guide (billing side only), as above.
struct GuiaHonorarioV400
{
    qint64 CstNumeroAHonorarioA = -1;
    qint64 IDDaGuiaSPH = -1;
    bool operator==(const GuiaHonorarioV400 &) const = default;
};

inline const Janela<GuiaConsultaV400> kConsultaV400{QStringLiteral("TTISSGuiaConsultaV400")};
inline const Janela<GuiaSADTV400> kSADTV400{QStringLiteral("TTISSGuiaSPSADTExamesV400")};
inline const Janela<GuiaConsultaFaturamentoV400> kConsultaFaturamentoV400{
    QStringLiteral("TTISSGuiaConsultaFaturamentoV400")};
inline const Janela<GuiaSADTFaturamentoV400> kSADTFaturamentoV400{
    QStringLiteral("TTISSGuiaSPSADTExamesFaturamentoV400")};
inline const Janela<GuiaHonorarioV400> kHonorarioV400{QStringLiteral("TTISSGuiaHonorarioIndividualV400")};

// --- the 3.x guide editors ----------------------------------------------------------------------

// The appointment's guide of the 3.x editors (the agenda's "Guias", the grouped appointments'
// "Guia"): they load the guide themselves.
struct Guia3x
{
    qint64 Con_Codigo = 0;
    qint64 Med_ID = 0;
    bool CopiaCarteiraPaciente = false; // copy the patient's card into a guide that has none
    bool GuiasValorNaoEditavel = false;
    bool operator==(const Guia3x &) const = default;
};
inline const Janela<Guia3x> kConsulta3x{QStringLiteral("TGuiaConsultaFaturamento")};
inline const Janela<Guia3x> kSADT3x{QStringLiteral("TGuiaSADTFaturamento")};
// The 3.x individual fee guide (the older lots' "Abrir guia selecionada"): it works on the loaded
// dsExibeDadosGuiaHon.
struct GuiaHonorario3x
{
    qint64 Hon_Codigo = 0;
    bool operator==(const GuiaHonorario3x &) const = default;
};
inline const Janela<GuiaHonorario3x> kHonorario3x{QStringLiteral("TGuiaHonorarioIndividual")};

// --- the 3.x receipts ----------------------------------------------------------------------------

// A billed 3.x guide opened from the lot receipt screen ("Informar Recebimento/Glosa"): the
// clinic, the guide (Con_Codigo, or Hon_Codigo for a fee guide) and its lot; a guide the lot
// already finished opens read-only, without "Salvar".
struct RecebimentoGuia3x
{
    qint64 Cli_ID = 0;
    qint64 codigo = 0;
    qint64 Lot_Cod = 0;
    bool mostraSalvar = true;
    bool operator==(const RecebimentoGuia3x &) const = default;
};
inline const Janela<RecebimentoGuia3x> kRecebimentoConsulta3x{QStringLiteral("TGuiaConsultaRecebimentoGlosa")};
inline const Janela<RecebimentoGuia3x> kRecebimentoHonorario3x{
    QStringLiteral("TGuiaHonorarioIndividualRecebimentoGlosa")};

// --- the agenda's windows -----------------------------------------------------------------------

// The appointment's guide list ("Guias", 4.00 path).
struct GuiasAgenda
{
    qint64 CstNumeroAgC = 0;
    bool ConsultaSoEmSADT = false; // the operator issues SP/SADT guides only
    qint64 Med_ID = 0;
    bool ValoresVisiveisSADT = true;
    bool GuiasValorNaoEditavel = false;
    bool operator==(const GuiasAgenda &) const = default;
};
inline const Janela<GuiasAgenda> kGuiasAgenda{QStringLiteral("TGuiasAgendaConsulta")};

// "Informe se é Consulta ou Exames": the kind of an appointment's new guide.
struct ConsulteExames
{
    qint64 CstNumeroAGE = 0; // the appointment
    qint64 IDDaGuiaCS = -1;  // handed to the editor (-1: a new guide)
    bool operator==(const ConsulteExames &) const = default;
};
inline const Janela<ConsulteExames> kConsulteExames{QStringLiteral("TGuiaTISSEConsulteExames")};

// The doctor's waiting list ("Lista de espera").
struct ListaEspera
{
    qint64 MedIDEspera = 0;
    QString MedNomeEspera;
    bool operator==(const ListaEspera &) const = default;
};
inline const Janela<ListaEspera> kListaEspera{QStringLiteral("TListaEspera")};

// The patients waiting for a vacancy of the day (the booking's question).
struct ListaEsperaForm2
{
    qint64 IDMedicoForm2 = 0;
    QDate IDDataForm2;
    qint64 IDConsultaForm2 = 0;
    bool operator==(const ListaEsperaForm2 &) const = default;
};
inline const Janela<ListaEsperaForm2> kListaEsperaForm2{QStringLiteral("TlistaEsperaForm2")};

// The appointment's receivables ("Receber").
struct RecebeConsulta
{
    qint64 ConsultaCodigoRecebe = 0;
    bool operator==(const RecebeConsulta &) const = default;
};
inline const Janela<RecebeConsulta> kRecebeConsulta{QStringLiteral("TRecebedeConsulta")};

// The appointment search ("Localizar"): the agenda's kind gives the heading.
struct LocalizaConsulta
{
    QString TipoConsultaAgenda;
    bool operator==(const LocalizaConsulta &) const = default;
};
inline const Janela<LocalizaConsulta> kLocalizaConsulta{QStringLiteral("TLocalizaConsulta")};

// The agenda's prints.
struct ImpressaoAgenda
{
    QString qrTitulo;
    QString MedNome;
    bool operator==(const ImpressaoAgenda &) const = default;
};
inline const Janela<ImpressaoAgenda> kImpAgenConR{QStringLiteral("TImpAgenConR")};
inline const Janela<ImpressaoAgenda> kImpAgenConCompletaR{QStringLiteral("TImpAgenConCompletaR")};

// The exam request guide ("Guia de Solicitação de Exames").
struct SolicitacaoExames
{
    QString OigemGuiSolExames;
    bool operator==(const SolicitacaoExames &) const = default;
};
inline const Janela<SolicitacaoExames> kSolicitacaoExames{QStringLiteral("TGuiaSADTSolicitacaoExames")};

// The appointment's stamps and messages ("Mais informações").
struct InfoAgendamento
{
    qint64 Con_Codigo = 0;
    QString lbInfoAgendamento;
    bool operator==(const InfoAgendamento &) const = default;
};
inline const Janela<InfoAgendamento> kInfoAgendamento{QStringLiteral("TinfoSobreAgendamento")};

// The waiting-list search of a booking, opened by the patient lookup on the agenda's day and
// doctor; it hands back the waiting entry picked (Espera_Codigo, -1 for none) and leaves its
// patient as DmClinica->dsVestrelPaciente's current row.
struct LocalizaPacienteEspera
{
    QDateTime DataIniLocaliza;
    qint64 MedCodigoLocaliza = 0;
    bool operator==(const LocalizaPacienteEspera &) const = default;
};
inline const Escolha<LocalizaPacienteEspera, qint64> kLocalizaPacienteEspera{
    {QStringLiteral("TLocalizaPacienteEspera")}};

// --- the records' windows -----------------------------------------------------------------------

// The medical record entry of an appointment ("Prontuario").
struct ProntuarioInclusao
{
    QString OrigemChamada;
    QString ChamadaOrigemPront;
    qint64 ConNumero = 0;
    bool operator==(const ProntuarioInclusao &) const = default;
};
inline const Janela<ProntuarioInclusao> kProntuarioInclusao{QStringLiteral("TProntuarioInclusao")};

// A patient's anamneses ("Anamnese").
struct Anamnese
{
    QString AnamTipo;
    qint64 PacCodigoIDAnam = 0;
    qint64 ConCodigoAnam = 0;
    bool operator==(const Anamnese &) const = default;
};
inline const Janela<Anamnese> kAnamnese{QStringLiteral("TAnamnese")};

// The editor of one anamnesis or exam text, on the row of dsAnamnese the list inserted or put
// into edit mode.
struct AnamneseEvoluir
{
    QString AnamEvoluiTipo;  // "D" anamnesis or "E" exam
    qint64 AnmPacCodigo = 0; // the patient of the row
    qint64 AnmConCodigo = 0; // the opener's appointment (0: none; its placeholders stay empty)
    bool operator==(const AnamneseEvoluir &) const = default;
};
inline const Janela<AnamneseEvoluir> kAnamneseEvoluir{QStringLiteral("TAnamneseEvoluir")};

// The exam and procedure lines of a patient's appointments (the record entry's "Exames").
struct ListagemExames
{
    qint64 PPacCodigoExameProced = 0; // the patient
    bool operator==(const ListagemExames &) const = default;
};
inline const Janela<ListagemExames> kListagemExames{QStringLiteral("TListagemExames")};

// The document editor: TipoChamada "R" prescription, "A" certificate, "C" attendance
// certificate, "J" exam justification; the appointment.
struct Modelo
{
    QString TipoChamada;
    qint64 CodConsultaModelo = 0;
    bool operator==(const Modelo &) const = default;
};
inline const Janela<Modelo> kModelo{QStringLiteral("TModelo")};

// The contracts and terms of an appointment.
struct ContratosTermos
{
    qint64 Pac_Codigo = 0;
    qint64 CodConsultaContrato = 0;
    bool operator==(const ContratosTermos &) const = default;
};
inline const Janela<ContratosTermos> kContratosTermos{QStringLiteral("TContratosTermos")};

// --- the archive ---------------------------------------------------------------------------------

// A patient's files ("Arquivamento"), opened by the patient registry and the record entry. The
// logged user, his password hash and his kind come from the session.
struct Arquivamento
{
    qint64 IDCurrentPacienteID = 0;
    QString IDCurrentPacienteNome; // "[" + code + "] " + name
    QString IDTrataBotoes;         // the button mode ("C")
    bool operator==(const Arquivamento &) const = default;
};
inline const Janela<Arquivamento> kArquivamento{QStringLiteral("TArquivamento")};

// --- the registries' windows --------------------------------------------------------------------

// A patient's implants.
struct ImplantesPaciente
{
    qint64 ImplantePacCodigo = 0;
    bool operator==(const ImplantesPaciente &) const = default;
};
inline const Janela<ImplantesPaciente> kImplantesPaciente{QStringLiteral("TImplantesPaciente")};

// --- the new-standard lots ----------------------------------------------------------------------

// The lot editor: a new lot of an operator and kind (pNovoLote), or lot pNumLoteEdita; after a
// renumbering the editor holds the new number in its own copy.
struct EdicaoLotesNovo
{
    bool pNovoLote = false;
    qint64 pNumLoteEdita = 0; // IdLote to edit
    QString pTipoGuia;        // "C", "E" or "H"
    qint64 pCvnCodigo = 0;    // Op_ID of a new lot's operator
    bool operator==(const EdicaoLotesNovo &) const = default;
};
inline const Janela<EdicaoLotesNovo> kEdicaoLotesNovo{QStringLiteral("Tedicaolotesnovo")};

// The list of new-standard lots: a lot number searched for once the list is shown (-1: none).
struct LoteNovoPadrao
{
    qint64 PNumLote = -1;
    bool operator==(const LoteNovoPadrao &) const = default;
};
inline const Janela<LoteNovoPadrao> kLoteNovoPadrao{QStringLiteral("TLoteNovoPadrao")};

// The change log of a lot, shown read-only.
struct LogAlteracoesLote
{
    QString MemLogLoteRep; // the log text (newest line first)
    bool operator==(const LogAlteracoesLote &) const = default;
};
inline const Janela<LogAlteracoesLote> kLogAlteracoesLote{QStringLiteral("TLogAlteracoeslote")};

// The dialogs the 4.00 payout lot of a doctor opens; each gets the lot editor's header text.
struct AdicionaExtrasRepasse
{
    qint64 pIDLoteAd = 0;
    Dinheiro pValorTotalRep; // the lot's procedure-line payout total
    QString lbNomeMedico;
    bool operator==(const AdicionaExtrasRepasse &) const = default;
};
inline const Janela<AdicionaExtrasRepasse> kAdicionaExtrasRepassev400{QStringLiteral("TAdicionaExtrasRepassev400")};
struct PagamentoRepasse
{
    qint64 pLoteIDPagRep = 0;
    Dinheiro pTotalAPagarRP; // the lot's final value
    QString lbNomeMedico;
    bool operator==(const PagamentoRepasse &) const = default;
};
inline const Janela<PagamentoRepasse> kPagamentoRepassev400{QStringLiteral("TPagamentoRepassev400")};
struct RepasseComprovantes
{
    qint64 pLoteIDPagComp = 0;
    QString lbNomeMedico;
    bool operator==(const RepasseComprovantes &) const = default;
};
inline const Janela<RepasseComprovantes> kRepasseComprovantesv400{QStringLiteral("TRepasseComprovantesv400")};
// The lot print: the lot and doctor, and the lot editor's footer texts as shown.
struct ImpressaoRepasse
{
    qint64 pIdLote = 0;
    qint64 pMedID = 0;
    QString pVRep02, pVRep03, pVRep04, pTotRep;
    bool operator==(const ImpressaoRepasse &) const = default;
};
inline const Janela<ImpressaoRepasse> kImpressaoFinanceira{QStringLiteral("TImpressaoFinanceira")};

// The receipt wizard of one 4.00 guide (the billing worklist's manual receipt): the guide and the
// title its header shows ("GUIA DE CONSULTA", "GUIA DE SP/SADT", "GUIA DE HONORÁRIO").
struct AssistenteRecebimentoGuia
{
    qint64 pCodigoGuia = -1;
    QString pTituloGuiaE;
    bool operator==(const AssistenteRecebimentoGuia &) const = default;
};
inline const Janela<AssistenteRecebimentoGuia> kAssistenteRecebimentoGuia{
    QStringLiteral("TAssistenteRecebimentoGuia")};

} // namespace Aberturas
