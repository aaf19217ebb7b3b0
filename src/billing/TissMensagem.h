#pragma once
// One TISS lot message ("ENVIO_LOTE_GUIAS") as a document: envelope, header, the lot with its
// guides and the trailer hash. One writer for every family: values are reduced
// (TissFormato::reduz), escaped by the document and saved as ISO-8859-1; nothing is built as
// text.
//
//   TissMensagem msg(*versao, cabecalho);
//   TissElemento g = msg.guia("guiaConsulta", numGuiaPrestador, nomePaciente);
//   TissElemento cab = g.grupo("cabecalhoConsulta");
//   cab.folha("registroANS", TissFormato::aparado(regAns), "Registro ANS");
//   g.folha("numeroGuiaOperadora", TissFormato::aparado(numOp), "Número da guia da operadora",
//           TissElemento::SeNaoVazia);
//   ...
//   if (!msg.problemas().isEmpty()) -> TissProblema::mensagem(msg.problemas()), no file
//   TissMensagem::Arquivo arq = msg.finaliza(sequencia, Clock::now());
//   (or arq = msg.prepara(sequencia, Clock::now()) and then msg.escreve(file): the same bytes
//   written straight into the file)
//
// Guides are built first; the header's sequence, date and time and the trailer's hash are filled
// by finaliza() once a number has been taken, which happens only when there is no problem.
#include "TissFormato.h"
#include "TissVersaoLote.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct _xmlNode;
class QFileDevice;
class ResumoRapido;
class TissMensagem;

// What keeps a message from being written: where (empty for the header, "Lote 77", "Guia 123 -
// ANA SOUZA"), the element, and the text the user reads.
struct TissProblema
{
    QString onde;
    QString campo;
    QString texto;

    // "Guia 123 - ANA SOUZA: Número da carteira não informado."
    QString linha() const;
    // "O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:" and one line each.
    static QString mensagem(const QList<TissProblema> &problemas);
};

// A group of the message being written. Calls on a group that its family leaves out do nothing.
class TissElemento
{
public:
    enum Presenca {
        Obrigatoria, // empty: a problem, and nothing is written
        SeNaoVazia   // written only when not empty
    };
    enum Familia { Ambas, So3, So4 };

    TissElemento grupo(const char *nome, Familia familia = Ambas) const;
    // A leaf with the value reduced; `rotulo` names it in a problem ("<rotulo> não informado.").
    void folha(const char *nome, const QString &valor, const QString &rotulo, Presenca presenca = Obrigatoria,
               Familia familia = Ambas) const;
    // One of three leaves by the kind of identification (TissFormato::identidade); an empty one
    // is a problem.
    void identidade(const TissFormato::Identidade &id, const char *cnpj, const char *cpf, const char *codigo,
                    const QString &rotulo) const;
    bool escrito() const { return m_no != nullptr; }
    // Whether the message's version writes leaves of that family.
    bool pertence(Familia familia) const;
    // A problem found by the writer's own checks, named like this group's.
    void problema(const char *campo, const QString &texto) const;

private:
    friend class TissMensagem;
    TissElemento(TissMensagem *mensagem, _xmlNode *no, QString onde) : m_mensagem(mensagem), m_no(no), m_onde(std::move(onde)) {}

    TissMensagem *m_mensagem = nullptr;
    _xmlNode *m_no = nullptr;
    QString m_onde;
};

class TissMensagem
{
public:
    // The root of the writer's family: the TISS and schema-instance namespaces with the
    // version's own schema file (new lots, and older lots up to 3.04.01), or the older 3.05.00
    // form (the schema namespace as default, TISS and signature namespaces, no location).
    enum class Raiz { Localizada, Antiga305 };

    struct Cabecalho
    {
        // The provider's identification; nothing is a problem.
        std::optional<TissFormato::Identidade> prestador;
        QString registroANS; // six digits, else a problem
        QString numeroLote;
    };

    // The new lots' identification: the clinic's code at the operator when there is one, else the
    // clinic's CNPJ, else its CPF; nothing when none applies.
    static std::optional<TissFormato::Identidade> identidadeNovoLote(const QString &opCodOp, const QString &cliCnpjCpf);
    static QString mensagemSemIdentidade();

    static constexpr int kMaxGuias = 100;
    // The lot's own problem for a lot of that many guides (none, or more than kMaxGuias).
    static std::optional<TissProblema> problemaQuantidade(const QString &numeroLote, int guias);

    TissMensagem(const TissVersaoLote &versao, const Cabecalho &cabecalho, Raiz raiz = Raiz::Localizada);
    ~TissMensagem();
    TissMensagem(const TissMensagem &) = delete;
    TissMensagem &operator=(const TissMensagem &) = delete;

    const TissVersaoLote &versao() const { return m_versao; }
    const QString &numeroLote() const { return m_numeroLote; }

    // A new guide element in guiasTISS; its problems are named "Guia <numero> - <paciente>".
    TissElemento guia(const char *elemento, const QString &numero, const QString &paciente);
    // How a guide's problems are named: "Guia <numero> - <paciente>".
    static QString ondeGuia(const QString &numero, const QString &paciente);
    int guias() const { return m_guias; }

    // Every problem found so far, with the lot's own (no guide, more than kMaxGuias).
    QList<TissProblema> problemas() const;

    struct Conferencia
    {
        QString falha;                 // the check could not run (library or schema): why
        QList<TissProblema> problemas; // one per element the schema refuses
        bool valida() const { return falha.isEmpty() && problemas.isEmpty(); }
    };
    // The check of the message against its version's official schema (TissValidador), as the
    // document stands in memory with stand-ins for what finaliza() fills (the number, date and
    // time, hash), so it runs before a number is taken. Each problem is named by the guide it
    // lies in ("Guia 123 - ANA SOUZA", else "Lote 77"), the element and its value in words;
    // the schema's own text goes to the log. `arquivoEsquema` empty: the program's schema of the
    // version.
    Conferencia confereEsquema(const QString &arquivoEsquema = {});

    struct Arquivo
    {
        QByteArray bytes; // the file, ISO-8859-1
        QString hash;     // as the trailer holds it
        QString nome;     // 20-digit sequence, "_", hash, ".xml"
    };
    // Fills the header's sequence, date and time (one reading) and the trailer's hash, and gives
    // the file. Throws AppError when there are problems.
    Arquivo finaliza(qint64 sequencia, const QDateTime &momento);
    // The same without the bytes (hash and name only): escreve() then writes them to the file,
    // so a lot's file is never held whole in memory.
    Arquivo prepara(qint64 sequencia, const QDateTime &momento);
    // The bytes finaliza() gives, written to `arquivo` (open for writing, empty) a piece at a
    // time; call it after prepara(). False when the file refused a write (its errorString()).
    // With `resumo`, every byte written is added to it.
    bool escreve(QFileDevice &arquivo, ResumoRapido *resumo = nullptr) const;
    // The same bytes in memory (a file also packed in a ZIP); call it after prepara().
    QByteArray bytes() const;

    // The file name of a sequence and hash.
    static QString nomeArquivo(qint64 sequencia, const QString &hash);

private:
    friend class TissElemento;
    _xmlNode *filho(_xmlNode *pai, const char *nome, const QString &valor = {}, bool folha = false);
    void problema(const QString &onde, const char *campo, const QString &texto);
    // A header or trailer value, set again by each call.
    static void preenche(_xmlNode *no, const QString &valor);

    struct Documento;
    std::unique_ptr<Documento> m_doc;
    TissVersaoLote m_versao;
    QString m_numeroLote;
    QList<TissProblema> m_problemas;
    int m_guias = 0;
};
