/*
 * Checks a TISS lot against its version's XML schema with libxml2 and says in Portuguese what was
 * refused. Both ways in share the schemas that esquema compiles and keeps. confere takes a tree in
 * memory and gives at most one error per element, with its node, which descreve turns into a
 * sentence from the element's name, place and value; valida parses finished bytes into a tree of
 * its own and gives the library's messages with their lines. The error nodes point into the
 * caller's tree, so descreve must run while that tree lives.
 */
#include "TissValidador.h"

#include "BibliotecaXml.h"
#include "TissEsquemas.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace TissValidador {

namespace {

// Limits the lines kept, not the errors counted.
constexpr int kErrosMostrados = 10;

// What coleta gathers for one file: 25 errors leave 10 lines and a total of 25.
struct Erros
{
    QStringList linhas;
    int total = 0;
};

void coleta(void *dados, xmlErrorPtr erro)
{
    auto *e = static_cast<Erros *>(dados);
    // Counted before anything else, so that an error without details, or past the last line kept,
    // still makes the file refused.
    ++e->total;
    if (!erro || e->linhas.size() >= kErrosMostrados)
        return;
    const QString texto = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
    // A line of zero or less means no known place, so the text stands alone. The message is the
    // last argument, so a "%1" inside it is not taken for a placeholder.
    e->linhas << (erro->line > 0 ? QStringLiteral("Linha %1: %2").arg(erro->line).arg(texto) : texto);
}

// The errors of a document in memory: the first one of each element (libxml2 gives an enumeration
// error and then the type's error for the same value).
struct ErrosDoc
{
    QList<ErroEsquema> erros;
    // The addresses serve only to tell elements apart; nothing is read through them.
    QSet<const void *> vistos;
};

// Called by libxml2 for each error while confere validates; `dados` is the ErrosDoc registered
// there.
void coletaDoc(void *dados, xmlErrorPtr erro)
{
    auto *e = static_cast<ErrosDoc *>(dados);
    if (!erro)
        return;
    auto *no = static_cast<xmlNodePtr>(erro->node);
    // An error may lie on an attribute or a text node; its parent is the element that can be named
    // to the user.
    if (no && no->type != XML_ELEMENT_NODE)
        no = no->parent;
    // Errors without a node cannot be told apart by element, so each of them is kept.
    if (no) {
        if (e->vistos.contains(no))
            return;
        e->vistos.insert(no);
    }
    // The message belongs to libxml2, so its text is copied here; the node is only pointed to.
    e->erros.append({no, erro->code, QString::fromUtf8(erro->message ? erro->message : "").trimmed()});
}

// A handler that drops the error: with none set, libxml2 would print it to the standard error
// output.
void ignora(void *, xmlErrorPtr) {}

// The compiled schemas, by file; compiled once under the lock and never freed (a schema is
// read-only while it validates, so threads share it).
xmlSchemaPtr esquema(const BibliotecaXml &xml, const QString &arquivo, const TissVersaoLote &versao, QString *mensagem)
{
    static QMutex trava;
    static QHash<QString, xmlSchemaPtr> compilados;
    // Held during the compilation too, so two threads that ask for the same new schema do not both
    // compile it; the second waits and finds it ready.
    QMutexLocker guarda(&trava);
    // An unknown file gives null. Failures are not stored, so a schema that was missing or
    // unreadable is tried again on the next call.
    if (xmlSchemaPtr s = compilados.value(arquivo))
        return s;
    // Tested apart from the parse so that a missing file and an unreadable one get different
    // messages.
    if (!QFileInfo(arquivo).isFile()) {
        *mensagem = QStringLiteral("O esquema TISS %1 não foi encontrado: %2").arg(versao.texto, arquivo);
        return nullptr;
    }
    const QByteArray caminho = QFile::encodeName(arquivo);
    xmlSchemaParserCtxtPtr ctx = xml.schemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr s = nullptr;
    if (ctx) {
        xml.schemaSetParserStructuredErrors(ctx, ignora, nullptr);
        // the schema file's own XML errors go to the thread's handler: kept out of the output too
        xml.setStructuredErrorFunc(nullptr, ignora);
        s = xml.schemaParse(ctx);
        // The handler belongs to the thread and outlives this call; left in place, it would
        // swallow the errors of later XML work on the same thread.
        xml.setStructuredErrorFunc(nullptr, nullptr);
        xml.schemaFreeParserCtxt(ctx);
    }
    if (!s) {
        *mensagem = QStringLiteral("O esquema TISS %1 não pôde ser lido: %2").arg(versao.texto, arquivo);
        return nullptr;
    }
    compilados.insert(arquivo, s);
    return s;
}

// libxml2 keeps the prefix apart from the name, so "ans:senha" gives "senha". A null node gives
// the empty text.
QString nomeLocal(const xmlNode *no)
{
    return no && no->name ? QString::fromUtf8(reinterpret_cast<const char *>(no->name)) : QString();
}

// The text of a leaf element; empty for a group.
QString valorFolha(const BibliotecaXml &xml, xmlNodePtr no)
{
    if (!no)
        return {};
    // A child element makes it a group, whose content would be the texts of all its leaves run
    // together.
    for (xmlNodePtr f = no->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE)
            return {};
    }
    // The text is a copy that the caller owns; it is released below with the library's own
    // function.
    xmlChar *c = xml.nodeGetContent(no);
    const QString texto = c ? QString::fromUtf8(reinterpret_cast<const char *>(c)) : QString();
    if (c)
        xml.libera(c);
    return texto;
}

// The element's place among its siblings of the same name, from 1.
int posicao(const xmlNode *no)
{
    int n = 1;
    // Only earlier siblings count: the third procedimentoExecutado finds two before it and gives
    // 3. Text nodes and elements of other names are passed over.
    for (const xmlNode *i = no->prev; i; i = i->prev) {
        if (i->type == XML_ELEMENT_NODE && nomeLocal(i) == nomeLocal(no))
            ++n;
    }
    return n;
}

// The parts of a guide an element may lie in (its parents, and itself when `proprio`), named
// after it: "do profissional solicitante", "do procedimento 2". Nothing for the groups whose
// elements are clear on their own.
QString contexto(const xmlNode *no, bool proprio = false)
{
    // Groups named without a number. contexto takes only the nearest of them.
    static const QHash<QString, QString> grupos{
        {QStringLiteral("profissionalSolicitante"), QStringLiteral("do profissional solicitante")},
        {QStringLiteral("profissionalExecutante"), QStringLiteral("do profissional executante")},
        {QStringLiteral("equipeSadt"), QStringLiteral("do profissional da equipe")},
        {QStringLiteral("profissionais"), QStringLiteral("do profissional")},
        {QStringLiteral("contratadoSolicitante"), QStringLiteral("do contratado solicitante")},
        {QStringLiteral("contratadoExecutante"), QStringLiteral("do contratado executante")},
        {QStringLiteral("dadosContratadoExecutante"), QStringLiteral("do contratado executante")},
        {QStringLiteral("localContratado"), QStringLiteral("do local de atendimento")},
        {QStringLiteral("identificacaoPrestador"), QStringLiteral("do prestador")},
    };
    // Repeated items, named with their place so that the user can find the right one in the guide.
    static const QHash<QString, QString> itens{
        {QStringLiteral("procedimentoExecutado"), QStringLiteral("do procedimento %1")},
        {QStringLiteral("procedimentoRealizado"), QStringLiteral("do procedimento %1")},
        {QStringLiteral("despesa"), QStringLiteral("da despesa %1")},
    };
    QStringList partes;
    bool grupo = false;
    // Climbs from the parent, or from the element itself with `proprio`, and stops at the document
    // node, which is not an element.
    for (const xmlNode *p = no && !proprio ? no->parent : no; p && p->type == XML_ELEMENT_NODE; p = p->parent) {
        const QString nome = nomeLocal(p);
        // After one group the outer ones are skipped, but the climb goes on to find the item. For
        // nomeProf in an equipeSadt of the second procedimentoExecutado the parts are "do
        // profissional da equipe" and "do procedimento 2".
        if (!grupo && grupos.contains(nome)) {
            partes << grupos.value(nome);
            grupo = true;
        } else if (itens.contains(nome)) {
            partes << itens.value(nome).arg(posicao(p));
            // The item closes the description; what lies above it adds nothing to the place.
            break;
        }
    }
    return partes.join(QLatin1Char(' '));
}

// The element names in "Expected is ( ans:a, ans:b )" or "Expected is one of ( ... )".
QStringList esperados(const QString &mensagem)
{
    static const QRegularExpression re(QStringLiteral("Expected is (?:one of )?\\( ([^)]*) \\)"));
    const QRegularExpressionMatch m = re.match(mensagem);
    QStringList nomes;
    // A message in another form gives no names, and descreve then words its sentence without them.
    if (!m.hasMatch())
        return nomes;
    for (QString n : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        n = n.trimmed();
        const qsizetype dois = n.lastIndexOf(QLatin1Char(':'));
        const qsizetype chave = n.lastIndexOf(QLatin1Char('}'));
        // Drops a prefix ("ans:senha") or a namespace in braces ("{...}senha"). The later mark
        // wins because a namespace may itself hold a colon; with neither, both are -1 and the name
        // is kept from position 0.
        n = n.mid(std::max(dois, chave) + 1);
        // "##other" is a schema wildcard and names no element to ask the user for.
        if (!n.isEmpty() && n != QLatin1String("##other"))
            nomes << nomeElemento(n);
    }
    return nomes;
}

// The last number between quotes of libxml2's text: the facet's limit.
QString limite(const QString &mensagem)
{
    // In a text such as "has a length of '25'; this exceeds the allowed maximum length of '20'"
    // the value's own length comes first and the limit last, so the last match, 20, is kept.
    // Without a quoted number the result is empty.
    static const QRegularExpression re(QStringLiteral("'(\\d+)'"));
    QString ultimo;
    for (QRegularExpressionMatchIterator it = re.globalMatch(mensagem); it.hasNext();)
        ultimo = it.next().captured(1);
    return ultimo;
}

} // namespace

QString pastaConfigurada()
{
    return TissEsquemas::pastaConfigurada();
}

// Looks for the version's schema under the folder given; the overload below leaves the choice of
// folder to TissEsquemas.
QString arquivoEsquema(const QString &pasta, const TissVersaoLote &versao)
{
    return TissEsquemas::arquivoEsquemaEm(pasta, versao.pastaEsquema());
}

QString arquivoEsquema(const TissVersaoLote &versao)
{
    return TissEsquemas::arquivoEsquema(versao.pastaEsquema());
}

// Gives the name with its article, ready to stand in a sentence; descreve reads that article to
// choose between "aceito" and "aceita", so a new entry needs one too.
QString nomeElemento(const QString &elemento)
{
    // Keys are matched by exact case, which is why "CNES" and "cnes" both have an entry.
    static const QHash<QString, QString> nomes{
        {QStringLiteral("tipoTransacao"), QStringLiteral("o tipo de transação")},
        {QStringLiteral("sequencialTransacao"), QStringLiteral("o número sequencial do arquivo")},
        {QStringLiteral("dataRegistroTransacao"), QStringLiteral("a data do arquivo")},
        {QStringLiteral("horaRegistroTransacao"), QStringLiteral("a hora do arquivo")},
        {QStringLiteral("Padrao"), QStringLiteral("a versão do TISS")},
        {QStringLiteral("numeroLote"), QStringLiteral("o número do lote")},
        {QStringLiteral("guiasTISS"), QStringLiteral("a lista de guias")},
        {QStringLiteral("hash"), QStringLiteral("o hash do arquivo")},
        {QStringLiteral("guiaConsulta"), QStringLiteral("a guia de consulta")},
        {QStringLiteral("guiaSP-SADT"), QStringLiteral("a guia de SP/SADT")},
        {QStringLiteral("guiaHonorarios"), QStringLiteral("a guia de honorários")},
        {QStringLiteral("registroANS"), QStringLiteral("o registro ANS da operadora")},
        {QStringLiteral("numeroGuiaPrestador"), QStringLiteral("o número da guia no prestador")},
        {QStringLiteral("numeroGuiaOperadora"), QStringLiteral("o número da guia na operadora")},
        {QStringLiteral("guiaPrincipal"), QStringLiteral("o número da guia principal")},
        {QStringLiteral("guiaSolicInternacao"), QStringLiteral("o número da guia de solicitação de internação")},
        {QStringLiteral("senha"), QStringLiteral("a senha")},
        {QStringLiteral("dataAutorizacao"), QStringLiteral("a data da autorização")},
        {QStringLiteral("dataValidadeSenha"), QStringLiteral("a validade da senha")},
        {QStringLiteral("numeroCarteira"), QStringLiteral("o número da carteira")},
        {QStringLiteral("atendimentoRN"), QStringLiteral("o atendimento a recém-nascido")},
        {QStringLiteral("nomeBeneficiario"), QStringLiteral("o nome do beneficiário")},
        {QStringLiteral("numeroCNS"), QStringLiteral("o número do cartão nacional de saúde")},
        {QStringLiteral("cnpjContratado"), QStringLiteral("o CNPJ")},
        {QStringLiteral("cpfContratado"), QStringLiteral("o CPF")},
        {QStringLiteral("CNPJ"), QStringLiteral("o CNPJ")},
        {QStringLiteral("CPF"), QStringLiteral("o CPF")},
        {QStringLiteral("codigoPrestadorNaOperadora"), QStringLiteral("o código na operadora")},
        {QStringLiteral("codigoNaOperadora"), QStringLiteral("o código na operadora")},
        {QStringLiteral("codigonaOperadora"), QStringLiteral("o código na operadora")},
        {QStringLiteral("cnpjLocalExecutante"), QStringLiteral("o CNPJ do local de atendimento")},
        {QStringLiteral("nomeContratado"), QStringLiteral("o nome do contratado")},
        {QStringLiteral("nomeContratadoExecutante"), QStringLiteral("o nome do contratado executante")},
        {QStringLiteral("nomeContratadoSolicitante"), QStringLiteral("o nome do contratado solicitante")},
        {QStringLiteral("CNES"), QStringLiteral("o CNES")},
        {QStringLiteral("cnes"), QStringLiteral("o CNES")},
        {QStringLiteral("cnesContratadoExecutante"), QStringLiteral("o CNES do contratado executante")},
        {QStringLiteral("nomeProfissional"), QStringLiteral("o nome do profissional")},
        {QStringLiteral("nomeProf"), QStringLiteral("o nome do profissional")},
        {QStringLiteral("conselhoProfissional"), QStringLiteral("o conselho profissional")},
        {QStringLiteral("conselho"), QStringLiteral("o conselho profissional")},
        {QStringLiteral("numeroConselhoProfissional"), QStringLiteral("o número no conselho")},
        {QStringLiteral("UF"), QStringLiteral("a UF do conselho")},
        {QStringLiteral("CBOS"), QStringLiteral("o CBO")},
        {QStringLiteral("CBO"), QStringLiteral("o CBO")},
        {QStringLiteral("grauPart"), QStringLiteral("o grau de participação")},
        {QStringLiteral("grauParticipacao"), QStringLiteral("o grau de participação")},
        {QStringLiteral("indicacaoAcidente"), QStringLiteral("a indicação de acidente")},
        {QStringLiteral("indCobEspecial"), QStringLiteral("a cobertura especial")},
        {QStringLiteral("coberturaEspecial"), QStringLiteral("a cobertura especial")},
        {QStringLiteral("regimeAtendimento"), QStringLiteral("o regime de atendimento")},
        {QStringLiteral("saudeOcupacional"), QStringLiteral("a saúde ocupacional")},
        {QStringLiteral("dataAtendimento"), QStringLiteral("a data do atendimento")},
        {QStringLiteral("tipoConsulta"), QStringLiteral("o tipo de consulta")},
        {QStringLiteral("tipoAtendimento"), QStringLiteral("o tipo de atendimento")},
        {QStringLiteral("caraterAtendimento"), QStringLiteral("o caráter do atendimento")},
        {QStringLiteral("motivoEncerramento"), QStringLiteral("o motivo de encerramento")},
        {QStringLiteral("dataSolicitacao"), QStringLiteral("a data da solicitação")},
        {QStringLiteral("indicacaoClinica"), QStringLiteral("a indicação clínica")},
        {QStringLiteral("dataInicioFaturamento"), QStringLiteral("a data de início do faturamento")},
        {QStringLiteral("dataFimFaturamento"), QStringLiteral("a data de fim do faturamento")},
        {QStringLiteral("sequencialItem"), QStringLiteral("o número do item")},
        {QStringLiteral("dataExecucao"), QStringLiteral("a data de execução")},
        {QStringLiteral("horaInicial"), QStringLiteral("a hora inicial")},
        {QStringLiteral("horaFinal"), QStringLiteral("a hora final")},
        {QStringLiteral("codigoTabela"), QStringLiteral("o código da tabela")},
        {QStringLiteral("codigoProcedimento"), QStringLiteral("o código do procedimento")},
        {QStringLiteral("descricaoProcedimento"), QStringLiteral("a descrição do procedimento")},
        {QStringLiteral("quantidadeExecutada"), QStringLiteral("a quantidade executada")},
        {QStringLiteral("viaAcesso"), QStringLiteral("a via de acesso")},
        {QStringLiteral("tecnicaUtilizada"), QStringLiteral("a técnica utilizada")},
        {QStringLiteral("reducaoAcrescimo"), QStringLiteral("o fator de redução ou acréscimo")},
        {QStringLiteral("valorUnitario"), QStringLiteral("o valor unitário")},
        {QStringLiteral("valorTotal"), QStringLiteral("o valor total")},
        {QStringLiteral("valorProcedimento"), QStringLiteral("o valor do procedimento")},
        {QStringLiteral("valorProcedimentos"), QStringLiteral("o valor dos procedimentos")},
        {QStringLiteral("valorDiarias"), QStringLiteral("o valor das diárias")},
        {QStringLiteral("valorTaxasAlugueis"), QStringLiteral("o valor das taxas e aluguéis")},
        {QStringLiteral("valorMateriais"), QStringLiteral("o valor dos materiais")},
        {QStringLiteral("valorMedicamentos"), QStringLiteral("o valor dos medicamentos")},
        {QStringLiteral("valorOPME"), QStringLiteral("o valor de OPME")},
        {QStringLiteral("valorGasesMedicinais"), QStringLiteral("o valor dos gases medicinais")},
        {QStringLiteral("valorTotalGeral"), QStringLiteral("o valor total geral")},
        {QStringLiteral("valorTotalHonorarios"), QStringLiteral("o valor total dos honorários")},
        {QStringLiteral("dataEmissaoGuia"), QStringLiteral("a data de emissão da guia")},
        {QStringLiteral("codigoDespesa"), QStringLiteral("o código da despesa")},
        {QStringLiteral("unidadeMedida"), QStringLiteral("a unidade de medida")},
        {QStringLiteral("registroANVISA"), QStringLiteral("o registro ANVISA")},
        {QStringLiteral("codigoRefFabricante"), QStringLiteral("a referência do fabricante")},
        {QStringLiteral("autorizacaoFuncionamento"), QStringLiteral("a autorização de funcionamento")},
        {QStringLiteral("itemVinculado"), QStringLiteral("o item vinculado")},
        {QStringLiteral("observacao"), QStringLiteral("a observação")},
        {QStringLiteral("procedimento"), QStringLiteral("o procedimento")},
        {QStringLiteral("procedimentoExecutado"), QStringLiteral("o procedimento executado")},
        {QStringLiteral("procedimentoRealizado"), QStringLiteral("o procedimento realizado")},
        {QStringLiteral("procedimentosExecutados"), QStringLiteral("os procedimentos executados")},
        {QStringLiteral("procedimentosRealizados"), QStringLiteral("os procedimentos realizados")},
        {QStringLiteral("profissionais"), QStringLiteral("o profissional")},
        {QStringLiteral("equipeSadt"), QStringLiteral("a equipe")},
        {QStringLiteral("outrasDespesas"), QStringLiteral("as outras despesas")},
        {QStringLiteral("despesa"), QStringLiteral("a despesa")},
    };
    if (const auto it = nomes.constFind(elemento); it != nomes.cend())
        return *it;
    // "valorTaxasAlugueis" -> "valor taxas alugueis"
    QString legivel;
    // For an element not in the table, a blank goes before a capital that follows something other
    // than a capital, so a run of capitals stays together: "numeroXYZ" becomes "numero XYZ", shown
    // as "numero xyz". Hyphens and underscores become blanks.
    for (qsizetype i = 0; i < elemento.size(); ++i) {
        const QChar c = elemento.at(i);
        if (c.isUpper() && i > 0 && !elemento.at(i - 1).isUpper())
            legivel += QLatin1Char(' ');
        legivel += c == QLatin1Char('-') || c == QLatin1Char('_') ? QLatin1Char(' ') : c;
    }
    bool sigla = true; // "CNES" stays as written
    for (const QChar c : elemento)
        sigla = sigla && !c.isLower();
    return QStringLiteral("o campo \"%1\"").arg(sigla ? legivel : legivel.toLower());
}

QString descreve(const ErroEsquema &erro, const TissVersaoLote &versao)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    const QString naVersao = QStringLiteral("na versão %1 do TISS").arg(versao.texto);
    // With no element there is nothing to name or quote, so the sentence speaks of the whole file.
    if (!erro.no)
        return QStringLiteral("o arquivo não é aceito %1.").arg(naVersao);
    QString nome = nomeElemento(nomeLocal(erro.no));
    const QString onde = contexto(erro.no);
    if (!onde.isEmpty())
        nome += QLatin1Char(' ') + onde;
    const QString valor = valorFolha(xml, erro.no);
    // A group has no value of its own and is only named. Name and value go in with one arg call,
    // so a "%1" inside the value stays as text.
    const QString comValor = valor.isEmpty() ? nome : QStringLiteral("%1 \"%2\"").arg(nome, valor);
    const QString n = limite(erro.mensagem);
    // the participle agrees with the element's article: "a UF do conselho ... não é aceita"
    const QString aceito = nome.startsWith(QLatin1String("a ")) ? QStringLiteral("aceita") : QStringLiteral("aceito");
    // A case that does not find what it needs in the library's text, such as the limit, breaks out
    // to the general sentence at the end.
    switch (erro.codigo) {
    // With a limit of 20, a longer senha reads: a senha "..." passa de 20 caracteres, o máximo
    // aceito na versão ... do TISS.
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
        if (!n.isEmpty())
            return QStringLiteral("%1 passa de %2 caracteres, o máximo aceito %3.").arg(comValor, n, naVersao);
        break;
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
        if (!n.isEmpty())
            return QStringLiteral("%1 tem menos de %2 caracteres, o mínimo aceito %3.").arg(comValor, n, naVersao);
        break;
    case XML_SCHEMAV_CVC_LENGTH_VALID:
        if (!n.isEmpty())
            return QStringLiteral("%1 deve ter %2 caracteres %3.").arg(comValor, n, naVersao);
        break;
    case XML_SCHEMAV_ELEMENT_CONTENT:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4: {
        const QStringList faltam = esperados(erro.mensagem);
        // Here the refused element is the parent and the fault is a child it lacks, so the
        // sentence names the expected children instead of the element.
        if (erro.mensagem.contains(QLatin1String("Missing child element")) && !faltam.isEmpty()) {
            // The parent may itself be the group to name, so the climb starts at it: a CBOS
            // missing from profissionalExecutante gives "falta o CBO do profissional executante".
            const QString dono = contexto(erro.no, true);
            return QStringLiteral("falta %1%2, exigência da versão %3 do TISS.")
                .arg(faltam.join(QStringLiteral(" ou ")), dono.isEmpty() ? QString() : QLatin1Char(' ') + dono,
                     versao.texto);
        }
        // Here the element itself is out of place; when the message lists what the schema wanted
        // at that point, the list goes in parentheses.
        if (erro.mensagem.contains(QLatin1String("not expected")))
            return faltam.isEmpty()
                       ? QStringLiteral("%1 não é %2 nesta parte da guia %3.").arg(comValor, aceito, naVersao)
                       : QStringLiteral("%1 não é %2 nesta parte da guia %3 (esperado: %4).")
                             .arg(comValor, aceito, naVersao, faltam.join(QStringLiteral(" ou ")));
        break;
    }
    default:
        break;
    }
    // The general sentence, for the other error codes and for messages whose details could not be
    // read.
    return QStringLiteral("%1 não é %2 %3.").arg(comValor, aceito, naVersao);
}

// Gives the shared compiled schema, or null with the reason in `falha`. The schema stays with the
// cache, so the caller must not free it.
xmlSchemaPtr esquemaCompilado(const TissVersaoLote &versao, const QString &arquivoEsquema, QString *falha)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!xml.erro.isEmpty()) {
        *falha = xml.mensagemErro();
        return nullptr;
    }
    // The absolute path is the cache key, so a relative and an absolute path to the same file find
    // the same compiled schema.
    return esquema(xml, QFileInfo(arquivoEsquema).absoluteFilePath(), versao, falha);
}

// `falha` means the check could not be made, `erros` that it was made and the document refused.
// The document remains the caller's.
Conferencia confere(xmlDocPtr doc, const TissVersaoLote &versao, const QString &arquivoEsquema)
{
    Conferencia c;
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!xml.erro.isEmpty()) {
        c.falha = xml.mensagemErro();
        return c;
    }
    xmlSchemaPtr s = esquema(xml, QFileInfo(arquivoEsquema).absoluteFilePath(), versao, &c.falha);
    if (!s)
        return c;
    ErrosDoc erros;
    xmlSchemaValidCtxtPtr v = xml.schemaNewValidCtxt(s);
    if (!v) {
        c.falha = QStringLiteral("Sem memória para validar o arquivo XML.");
        return c;
    }
    // Registered before the validation, as the errors are handed over only while it runs; `erros`
    // must live until it ends.
    xml.schemaSetValidStructuredErrors(v, coletaDoc, &erros);
    const int r = xml.schemaValidateDoc(v, doc);
    xml.schemaFreeValidCtxt(v);
    c.erros = std::move(erros.erros);
    // A non-zero result without any error collected comes from the validator itself; without this
    // the document would pass for valid.
    if (r != 0 && c.erros.isEmpty())
        c.falha = QStringLiteral("Erro interno do validador de XML (%1).").arg(r);
    return c;
}

namespace {

// Nothing returned means the file is valid. The text may tell of the library, the schema,
// malformed XML or the schema's refusals, with no mark to tell them apart.
std::optional<QString> validaBytes(const QByteArray &bytes, const TissVersaoLote &versao, const QString &arquivo)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!xml.erro.isEmpty())
        return xml.mensagemErro();
    QString mensagem;
    xmlSchemaPtr s = esquema(xml, QFileInfo(arquivo).absoluteFilePath(), versao, &mensagem);
    if (!s)
        return mensagem;

    Erros erros;
    xmlParserCtxtPtr parser = xml.newParserCtxt();
    if (!parser)
        return QStringLiteral("Sem memória para validar o arquivo XML.");
    // NONET keeps the parser from fetching anything over the network. NOERROR and NOWARNING only
    // silence the output: the error is still read from the parser below. "lote.xml" is a name for
    // the document; no such file is opened.
    xmlDocPtr doc = xml.ctxtReadMemory(parser, bytes.constData(), int(bytes.size()), "lote.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xml.ctxtGetLastError(parser);
        erros.total = 1;
        erros.linhas << QStringLiteral("Linha %1: %2")
                            .arg(e ? e->line : 0)
                            .arg(QString::fromUtf8(e && e->message ? e->message : "XML mal formado").trimmed());
    } else {
        xmlSchemaValidCtxtPtr v = xml.schemaNewValidCtxt(s);
        xml.schemaSetValidStructuredErrors(v, coleta, &erros);
        const int r = xml.schemaValidateDoc(v, doc);
        xml.schemaFreeValidCtxt(v);
        // The tree can go before the answer is put together, since the lines gathered are copies.
        xml.freeDoc(doc);
        if (r != 0 && erros.total == 0) {
            erros.total = 1;
            erros.linhas << QStringLiteral("erro interno do validador (%1)").arg(r);
        }
    }
    // Freed only now because the last error read above belongs to the parser.
    xml.freeParserCtxt(parser);
    if (erros.total == 0)
        return std::nullopt;
    // The heading is followed by at most kErrosMostrados lines, even when more errors were
    // counted.
    return QStringLiteral("O arquivo XML não passou na validação do esquema TISS %1:\n").arg(versao.texto)
        + erros.linhas.join(QLatin1Char('\n'));
}

} // namespace

// Validates against the schema in a given folder; the overload below uses the program's own schema
// for the version.
std::optional<QString> valida(const QByteArray &bytes, const TissVersaoLote &versao, const QString &pasta)
{
    return validaBytes(bytes, versao, arquivoEsquema(pasta, versao));
}

std::optional<QString> valida(const QByteArray &bytes, const TissVersaoLote &versao)
{
    return validaBytes(bytes, versao, arquivoEsquema(versao));
}

} // namespace TissValidador
