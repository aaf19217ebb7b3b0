/*
 * Builds the lot message as a libxml2 tree and gives it out as a file. The constructor writes the
 * envelope and header and keeps pointers to the nodes whose values come late; guides are then hung
 * under guiasTISS through TissElemento handles, which add nodes and report problems back to the
 * message. Problems pile up instead of stopping the writing, so the user reads them together.
 * prepara refuses while one stands, then fills the late nodes and the hash; escreve and bytes give
 * the finished file only after it.
 */
#include "TissMensagem.h"

#include "TissValidador.h"
#include "TissXml.h"
#include "BibliotecaXml.h"
#include "myProcsTexto.h"
#include "AppError.h"

#include <QHash>
#include <QRegularExpression>

#include <string>

namespace {

const xmlChar *x(const char *texto)
{
    return reinterpret_cast<const xmlChar *>(texto);
}

} // namespace

// A header problem has an empty `onde`, so its line is the text alone, with no leading ": ".
QString TissProblema::linha() const
{
    return onde.isEmpty() ? texto : onde + QStringLiteral(": ") + texto;
}

QString TissProblema::mensagem(const QList<TissProblema> &problemas)
{
    QString texto = QStringLiteral("O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:");
    for (const TissProblema &p : problemas)
        texto += QLatin1Char('\n') + p.linha();
    return texto;
}

// Defined here so that the header needs no libxml2 types. The node pointers are borrowed from
// `doc` and go with it, so none is freed on its own.
struct TissMensagem::Documento
{
    // Stays null when the library did not load; guia() and confereEsquema() test it before they
    // touch the tree.
    xmlDocPtr doc = nullptr;
    xmlNsPtr ans = nullptr;
    xmlNodePtr sequencial = nullptr, data = nullptr, hora = nullptr, guiasTISS = nullptr, hash = nullptr;
    QHash<xmlNodePtr, QString> guias; // each guide's element and how its problems are named
    std::string utf8;                 // a leaf's value as UTF-8, kept from leaf to leaf
    ~Documento()
    {
        if (doc)
            BibliotecaXml::carrega().freeDoc(doc);
    }
};

bool TissElemento::pertence(Familia familia) const
{
    if (familia == Ambas)
        return true;
    // True when both sides agree: So4 in a family 4 message is true == true; So3 there is false ==
    // true, so the leaf is left out.
    return (familia == So4) == m_mensagem->versao().familia4();
}

void TissElemento::problema(const char *campo, const QString &texto) const
{
    m_mensagem->problema(m_onde, campo, texto);
}

// A group left out still gives a handle, with a null node and the same `onde`. Leaves and groups
// asked of it do nothing, so a writer can go on without testing, but problema() on it still
// records.
TissElemento TissElemento::grupo(const char *nome, Familia familia) const
{
    if (!m_no || !pertence(familia))
        return TissElemento(m_mensagem, nullptr, m_onde);
    return TissElemento(m_mensagem, m_mensagem->filho(m_no, nome), m_onde);
}

void TissElemento::folha(const char *nome, const QString &valor, const QString &rotulo, Presenca presenca,
                         Familia familia) const
{
    // Comes before the test for an empty value: a required leaf of the other family is skipped
    // without becoming a problem.
    if (!m_no || !pertence(familia))
        return;
    const QString reduzido = TissFormato::reduz(valor);
    if (reduzido.isEmpty()) {
        if (presenca == Obrigatoria)
            m_mensagem->problema(m_onde, nome, rotulo + QStringLiteral(" não informado."));
        return;
    }
    m_mensagem->filho(m_no, nome, reduzido, true);
}

void TissElemento::identidade(const TissFormato::Identidade &id, const char *cnpj, const char *cpf, const char *codigo,
                              const QString &rotulo) const
{
    using Tipo = TissFormato::Identidade::Tipo;
    // The kind chooses the element name; the value then takes folha's default presence, so an
    // empty one is a problem recorded under the chosen name.
    folha(id.tipo == Tipo::Cnpj ? cnpj : id.tipo == Tipo::Cpf ? cpf : codigo, id.valor, rotulo);
}

std::optional<TissFormato::Identidade> TissMensagem::identidadeNovoLote(const QString &opCodOp,
                                                                        const QString &cliCnpjCpf)
{
    using Tipo = TissFormato::Identidade::Tipo;
    // Trimmed first, so that a code made of blanks falls through to the CNPJ or CPF.
    const QString codigo = myProcs::Alltrim(opCodOp);
    if (!codigo.isEmpty())
        return TissFormato::Identidade{Tipo::Codigo, codigo};
    const TissFormato::Identidade clinica = TissFormato::identidade(cliCnpjCpf);
    // Codigo here means the text was neither a valid CNPJ nor a valid CPF; it must not go out as
    // if it were the operator's code.
    if (clinica.tipo != Tipo::Codigo)
        return clinica;
    return std::nullopt;
}

QString TissMensagem::mensagemSemIdentidade()
{
    return QStringLiteral("O Lote não pode ser gerado pois o código da clinica na  operadora, ou CPF ou CNPJ estão "
                          "inválidos");
}

TissMensagem::TissMensagem(const TissVersaoLote &versao, const Cabecalho &cabecalho, Raiz raiz)
    : m_doc(std::make_unique<Documento>()), m_versao(versao), m_numeroLote(cabecalho.numeroLote)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!xml.erro.isEmpty()) {
        // no document: nothing is written and the message is refused for this one problem
        problema(QString(), "mensagemTISS", xml.mensagemErro());
        return;
    }
    static const char kTiss[] = "http://www.ans.gov.br/padroes/tiss/schemas";
    Documento &d = *m_doc;
    d.doc = xml.newDoc(x("1.0"));
    d.doc->dict = xml.dictCreate(); // every element name held once (freed with the document)
    // Created without a namespace because a declaration needs a node to hang on; setNs below
    // attaches "ans" once it is declared.
    xmlNodePtr raizNo = xml.newDocNode(d.doc, nullptr, x("mensagemTISS"), nullptr);
    xml.docSetRootElement(d.doc, raizNo);
    if (raiz == Raiz::Localizada) {
        d.ans = xml.newNs(raizNo, x(kTiss), x("ans"));
        xmlNsPtr xsi = xml.newNs(raizNo, x("http://www.w3.org/2001/XMLSchema-instance"), x("xsi"));
        // schemaLocation holds a pair, the namespace and the place of its schema, separated by a
        // blank.
        const QByteArray local = QByteArray(kTiss) + ' ' + kTiss + '/' + versao.arquivoEsquema().toLatin1();
        xml.newNsProp(raizNo, xsi, x("schemaLocation"), x(local.constData()));
    } else {
        xml.newNs(raizNo, x("http://www.w3.org/2001/XMLSchema"), nullptr);
        d.ans = xml.newNs(raizNo, x(kTiss), x("ans"));
        xml.newNs(raizNo, x("http://www.w3.org/2000/09/xmldsig#"), x("ds"));
    }
    xml.setNs(raizNo, d.ans);

    // Each child is added after the last one, so the order of these calls is the order of the
    // elements in the file.
    xmlNodePtr cab = filho(raizNo, "cabecalho");
    xmlNodePtr ident = filho(cab, "identificacaoTransacao");
    filho(ident, "tipoTransacao", QStringLiteral("ENVIO_LOTE_GUIAS"), true);
    // This node and the two below stay empty until preenche sets them; only their places are fixed
    // here.
    d.sequencial = filho(ident, "sequencialTransacao");
    d.data = filho(ident, "dataRegistroTransacao");
    d.hora = filho(ident, "horaRegistroTransacao");
    const TissElemento prestador(this, filho(filho(cab, "origem"), "identificacaoPrestador"), QString());
    // An empty value is caught here as well: with the empty label passed below, folha's text would
    // be just " não informado.".
    if (cabecalho.prestador && !cabecalho.prestador->valor.isEmpty())
        prestador.identidade(*cabecalho.prestador, "CNPJ", "CPF", "codigoPrestadorNaOperadora", QString());
    else
        problema(QString(), "identificacaoPrestador", mensagemSemIdentidade());
    const QString registro = myProcs::Alltrim(cabecalho.registroANS);
    static const QRegularExpression seisDigitos(QStringLiteral("^\\d{6}$"));
    if (seisDigitos.match(registro).hasMatch())
        filho(filho(cab, "destino"), "registroANS", registro, true);
    else
        problema(QString(), "registroANS",
                 QStringLiteral("O registro ANS da operadora deve ter seis dígitos (informado: \"%1\").").arg(registro));
    filho(cab, "Padrao", versao.texto, true);

    xmlNodePtr lote = filho(filho(raizNo, "prestadorParaOperadora"), "loteGuias");
    filho(lote, "numeroLote", TissFormato::reduz(myProcs::Alltrim(cabecalho.numeroLote)), true);
    d.guiasTISS = filho(lote, "guiasTISS");
    d.hash = filho(filho(raizNo, "epilogo"), "hash");
}

// Defined where Documento is complete, as the unique_ptr needs to delete it.
TissMensagem::~TissMensagem() = default;

// Without `folha` the value is ignored and an empty element is added, ready for children or for a
// later preenche.
xmlNodePtr TissMensagem::filho(xmlNodePtr pai, const char *nome, const QString &valor, bool folha)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!folha)
        return xml.newChild(pai, m_doc->ans, x(nome), nullptr);
    // xmlNewTextChild escapes the value's markup characters. A value of Latin-1 characters (every
    // reduced one) is made UTF-8 here, in a buffer kept from leaf to leaf.
    std::string &utf8 = m_doc->utf8;
    utf8.clear();
    for (const QChar ch : valor) {
        const char16_t c = ch.unicode();
        // One character beyond Latin-1 drops the bytes gathered so far and has Qt convert the
        // whole value; this serves a value that did not pass through reduz.
        if (c >= 0x100) {
            const QByteArray outro = valor.toUtf8();
            return xml.newTextChild(pai, m_doc->ans, x(nome), x(outro.constData()));
        }
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            // Two bytes for 0x80 to 0xFF: "ç" is 0xE7, which gives 0xC3 (0xC0 | 3) and then 0xA7
            // (0x80 | 0x27).
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return xml.newTextChild(pai, m_doc->ans, x(nome), x(utf8.c_str()));
}

void TissMensagem::problema(const QString &onde, const char *campo, const QString &texto)
{
    m_problemas.append({onde, QString::fromLatin1(campo), texto});
}

QString TissMensagem::ondeGuia(const QString &numero, const QString &paciente)
{
    return QStringLiteral("Guia %1 - %2").arg(myProcs::Alltrim(numero), myProcs::Alltrim(paciente));
}

TissElemento TissMensagem::guia(const char *elemento, const QString &numero, const QString &paciente)
{
    // Counted even when it is not written, so the lot's problem can tell the real total: 130
    // guides are reported as 130 although the tree holds 100.
    ++m_guias;
    const QString onde = ondeGuia(numero, paciente);
    if (m_guias > kMaxGuias || !m_doc->doc)
        return TissElemento(this, nullptr, onde);
    xmlNodePtr no = filho(m_doc->guiasTISS, elemento);
    // Lets confereEsquema name the guide from the node the schema refused.
    m_doc->guias.insert(no, onde);
    return TissElemento(this, no, onde);
}

QList<TissProblema> TissMensagem::problemas() const
{
    QList<TissProblema> todos = m_problemas;
    // Worked out on each call and not stored, since the count changes as guides are added; before
    // the first guide the list has this problem.
    if (const auto lote = problemaQuantidade(m_numeroLote, m_guias))
        todos.append(*lote);
    return todos;
}

std::optional<TissProblema> TissMensagem::problemaQuantidade(const QString &numeroLote, int guias)
{
    const QString lote = QStringLiteral("Lote ") + numeroLote;
    if (guias == 0)
        return TissProblema{lote, QStringLiteral("guiasTISS"), QStringLiteral("O lote não tem nenhuma guia.")};
    // 100 guides pass, 101 do not.
    if (guias > kMaxGuias)
        return TissProblema{lote, QStringLiteral("guiasTISS"),
                            QStringLiteral("O lote tem %1 guias; um arquivo leva no máximo %2.").arg(guias).arg(kMaxGuias)};
    return std::nullopt;
}

TissMensagem::Conferencia TissMensagem::confereEsquema(const QString &arquivoEsquema)
{
    Conferencia c;
    Documento &d = *m_doc;
    if (!d.doc) {
        c.falha = BibliotecaXml::carrega().mensagemErro();
        return c;
    }
    // stand-ins of the final values' forms: the number, date and hash change no element's validity
    preenche(d.sequencial, QStringLiteral("1"));
    preenche(d.data, QStringLiteral("2000-01-01"));
    preenche(d.hora, QStringLiteral("00:00:00"));
    preenche(d.hash, QString(32, QLatin1Char('0')));
    const TissValidador::Conferencia r = TissValidador::confere(
        d.doc, m_versao, arquivoEsquema.isEmpty() ? TissValidador::arquivoEsquema(m_versao) : arquivoEsquema);
    if (!r.falha.isEmpty()) {
        qWarning("Lote %s: %s", qUtf8Printable(m_numeroLote), qUtf8Printable(r.falha));
        c.falha = r.falha;
        return c;
    }
    const QString lote = QStringLiteral("Lote ") + myProcs::Alltrim(m_numeroLote);
    for (const TissValidador::ErroEsquema &e : r.erros) {
        QString onde = lote;
        // Climbs from the refused element to the one directly under guiasTISS, which is the guide.
        // From the header, the trailer or guiasTISS itself the climb reaches the top, and the
        // lot's name stays.
        for (xmlNodePtr n = e.no; n; n = n->parent) {
            if (n->parent == d.guiasTISS) {
                onde = d.guias.value(n, lote);
                break;
            }
        }
        const QString campo = e.no ? QString::fromUtf8(reinterpret_cast<const char *>(e.no->name)) : QString();
        qWarning("Esquema TISS %s, %s: %s", qUtf8Printable(m_versao.texto), qUtf8Printable(onde),
                 qUtf8Printable(e.mensagem));
        c.problemas.append({onde, campo, TissValidador::descreve(e, m_versao)});
    }
    return c;
}

void TissMensagem::preenche(xmlNodePtr no, const QString &valor)
{
    // xmlNodeSetContent takes markup as given; these values hold none, the encoder escapes anyway
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    const QByteArray utf8 = valor.toUtf8();
    xmlChar *escapado = xml.encodeSpecialChars(no->doc, x(utf8.constData()));
    xml.nodeSetContent(no, escapado);
    xml.libera(escapado);
}

QString TissMensagem::nomeArquivo(qint64 sequencia, const QString &hash)
{
    return myProcs::FullFill(QString::number(sequencia), 20, QStringLiteral("0")) + QLatin1Char('_') + hash
        + QStringLiteral(".xml");
}

TissMensagem::Arquivo TissMensagem::prepara(qint64 sequencia, const QDateTime &momento)
{
    // Tested before the tree is touched. It also covers a library that did not load: the
    // constructor recorded that as a problem, so the null document is not reached.
    if (!problemas().isEmpty())
        throw AppError(TissProblema::mensagem(problemas()));
    Documento &d = *m_doc;
    preenche(d.sequencial, QString::number(sequencia));
    preenche(d.data, momento.date().toString(QStringLiteral("yyyy-MM-dd")));
    preenche(d.hora, momento.time().toString(QStringLiteral("hh:mm:ss")));
    Arquivo a;
    // Taken once the sequence, date and time are in the tree, since the hash is computed from it;
    // the same hash then goes into the trailer and the file name.
    a.hash = TissXml::hashMd5(BibliotecaXml::carrega().docGetRootElement(d.doc));
    preenche(d.hash, a.hash);
    a.nome = nomeArquivo(sequencia, a.hash);
    return a;
}

TissMensagem::Arquivo TissMensagem::finaliza(qint64 sequencia, const QDateTime &momento)
{
    Arquivo a = prepara(sequencia, momento);
    a.bytes = TissXml::serializa(m_doc->doc);
    return a;
}

bool TissMensagem::escreve(QFileDevice &arquivo, ResumoRapido *resumo) const
{
    return TissXml::serializa(m_doc->doc, arquivo, 1 << 16, resumo);
}

QByteArray TissMensagem::bytes() const
{
    return TissXml::serializa(m_doc->doc);
}
