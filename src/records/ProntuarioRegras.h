#pragma once
// Rules of the medical record entry that need no widget: the dated block a save puts on top of
// the record, the save checks in their order, the CID code looked up from the code field, the
// patient panel's texts and the CBO code as the specialty list spells it.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace ProntuarioRegras {

// The standard layout's fields ("Padrão").
struct EntradaPadrao {
    QString cidCodigo;     // editCodCid as shown ("A01.", "A01.0")
    QString cidDescricao;  // editCIDDescricao
    QString queixa;        // MemQueixa
    QString exame;         // MemExame
    QString hipotese;      // MemHipotese
    QString conduta;       // MemConduta
    QString info;          // MemInfo
};

// The ophthalmology layout's fields ("Oftalmo").
struct EntradaOftalmo {
    QString cidCodigo, cidDescricao;              // editCodCIDOft, editCodCidDescOft
    QString hma, hp, hf;                          // MemHMA, MemHP, MemHF
    QString avdirOD, avdirOD20, avdirOE, avdirOE20, avdirAd, avdirJ; // dynamic acuity
    QString avcicloOD, avcicloOE;                 // cycloplegic acuity
    bool bioNenhum = false, bioFisio = false, bioAlterado = false;
    QString bioObserv;                            // MemBioObserv
    QString tonOD, tonOE;                         // applanation tonometry
    QString outrosExames;                         // MemOutrosExames
    bool fundRetina = false;                      // rbFundRetina
    QString fundescavaOD, fundescavaOE;           // its excavations
    bool fundAlterado = false;                    // rbFundAlterado
    QString fundoAlterado;                        // MemFundoAlterado
    bool fundNenhum = false;                      // ckbNenhumFund (writes nothing)
    QString conduta;                              // MemCondutaOftalmo
};

// What the visible tab holds.
struct Entrada {
    bool oftalmologico = false; // the ophthalmology tab is the visible one
    EntradaPadrao padrao;
    EntradaOftalmo oftalmo;
};

// The block's header: today's date, the logged doctor's name, the age the panel shows.
struct Cabecalho {
    QDate data;
    QString medico;
    QString idade;      // textoIdade(): "34A5M", "N/D" or empty under a month
};

// The new block: header, then the visible tab's sections, every line ended by CR LF (line
// breaks typed inside a text area become CR LF too).
QString montaBloco(const Cabecalho &cabecalho, const Entrada &entrada);

// The record text after a save: the block alone for a first entry of the specialty,
// otherwise the block, two lines " " and the old text.
QString textoComBloco(const QString &bloco, const std::optional<QString> &textoAnterior);

// The save checks, in order; the first one that fails.
enum class Falha {
    NadaDigitado,
    BiomicroscopiaSemObservacao,
    FundoscopiaSemTexto,
    MedicoSemEspecialidade,
    EspecialidadeNaoEscolhida, // the form then puts the focus on lkpCBO
};
std::optional<Falha> verificaGravacao(const Entrada &entrada, const QString &cboMedico, const QString &cboEscolhido);
QString mensagem(Falha falha);

// The CID code searched for the code field's text: the category ("A01") when the field's fourth
// and fifth characters are a point followed by a blank (or the point ends it, as the mask
// shows "A01."), otherwise the whole text ("A01.0"). An empty field gives an empty code.
QString codigoCidPesquisado(const QString &campo);
inline const QString kCidNaoEncontrado = QStringLiteral("CID Não encontrado");

// The CBO code as tiss_cbo spells it: the record's number left-padded with zeros to six
// characters (10105 -> "010105"); an empty text for a null or non-numeric value.
QString cboTexto(const QVariant &cbos);
// The record's number for a CBO code ("010105" -> 10105); nullopt when it is not a number.
std::optional<int> cboNumero(const QString &codigo);

// Patient panel: "Masculino", "Feminino" or "Não Informado"; the age of CalculaIdade at
// `hoje`, or "N/D" without a (valid) birth date.
QString textoSexo(const QString &pacSexo);
QString textoIdade(const QVariant &nascimento, const QDate &hoje);

// Texts of the entry form.
inline const QString kCaption = QStringLiteral("VESTREL DIZEZURI");
inline const QString kGravado = QStringLiteral("Prontuário foi gravado.");
inline const QString kErroCarregar = QStringLiteral("Erro ao carregar dados do prontuário, tente novamente.");
inline const QString kPacienteNaoEncontrado =
    QStringLiteral("Paciente não encontrado, talvez este paciente tenha sido removido.");
inline const QString kIndisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");

} // namespace ProntuarioRegras
