/*
 * Turns database column names into Portuguese captions and checks captions for missing accents.
 * deColuna takes a ready caption if there is one; otherwise it drops the table's prefix, splits
 * the name into words, writes out abbreviations, restores accents and joins the result.
 * palavrasSemAcento works the other way, listing the words of a finished caption that still stand
 * in their unaccented form. Both use the same accent table, so a word added there changes the
 * captions made and the words reported. The tables are keyed in lower case, and callers must
 * lower-case a word before looking it up.
 */
#include "LegendaColuna.h"

#include <QHash>
#include <QSet>

namespace LegendaColuna {

namespace {

// Words the columns write without their accents, as a user writes them.
const QHash<QString, QString> &acentos()
{
    // The lambda runs once, on the first call, and later calls share the finished table by
    // reference.
    static const QHash<QString, QString> tabela = [] {
        const char *const pares[][2] = {
            {"acao", "ação"},
            {"acrescimo", "acréscimo"},
            {"agencia", "agência"},
            {"alteracao", "alteração"},
            {"analise", "análise"},
            {"alugueis", "aluguéis"},
            {"area", "área"},
            {"atencao", "atenção"},
            {"atualizacao", "atualização"},
            {"autenticacao", "autenticação"},
            {"autorizacao", "autorização"},
            {"auxilio", "auxílio"},
            {"basico", "básico"},
            {"binario", "binário"},
            {"cabecalho", "cabeçalho"},
            {"calculo", "cálculo"},
            {"carater", "caráter"},
            {"carencia", "carência"},
            {"cartao", "cartão"},
            {"cirurgiao", "cirurgião"},
            {"clinica", "clínica"},
            {"clinicas", "clínicas"},
            {"clinico", "clínico"},
            {"cobranca", "cobrança"},
            {"codigo", "código"},
            {"codigos", "códigos"},
            {"concluido", "concluído"},
            {"comissao", "comissão"},
            {"conexao", "conexão"},
            {"confirmacao", "confirmação"},
            {"conteudo", "conteúdo"},
            {"copia", "cópia"},
            {"convenio", "convênio"},
            {"convenios", "convênios"},
            {"credito", "crédito"},
            {"creditos", "créditos"},
            {"debito", "débito"},
            {"descricao", "descrição"},
            {"diagnostico", "diagnóstico"},
            {"diaria", "diária"},
            {"diarias", "diárias"},
            {"disponivel", "disponível"},
            {"duracao", "duração"},
            {"emissao", "emissão"},
            {"endereco", "endereço"},
            {"especie", "espécie"},
            {"exclusao", "exclusão"},
            {"execucao", "execução"},
            {"farmacia", "farmácia"},
            {"fisica", "física"},
            {"frequencia", "frequência"},
            {"funcionario", "funcionário"},
            {"funcionarios", "funcionários"},
            {"genero", "gênero"},
            {"historico", "histórico"},
            {"horario", "horário"},
            {"identificacao", "identificação"},
            {"inclusao", "inclusão"},
            {"indicacao", "indicação"},
            {"inicio", "início"},
            {"inscricao", "inscrição"},
            {"instituicao", "instituição"},
            {"juridica", "jurídica"},
            {"liquido", "líquido"},
            {"mae", "mãe"},
            {"matricula", "matrícula"},
            {"maximo", "máximo"},
            {"medico", "médico"},
            {"medicos", "médicos"},
            {"mes", "mês"},
            {"metodo", "método"},
            {"minimo", "mínimo"},
            {"municipio", "município"},
            {"nao", "não"},
            {"numeracao", "numeração"},
            {"numero", "número"},
            {"numeros", "números"},
            {"obrigatorio", "obrigatório"},
            {"observacao", "observação"},
            {"observacoes", "observações"},
            {"ocupacao", "ocupação"},
            {"opcao", "opção"},
            {"operacao", "operação"},
            {"orcamento", "orçamento"},
            {"orgao", "órgão"},
            {"padrao", "padrão"},
            {"pendencia", "pendência"},
            {"pendencias", "pendências"},
            {"periodo", "período"},
            {"permissao", "permissão"},
            {"posicao", "posição"},
            {"preco", "preço"},
            {"previsao", "previsão"},
            {"profissao", "profissão"},
            {"prontuario", "prontuário"},
            {"protese", "prótese"},
            {"realizacao", "realização"},
            {"recem", "recém"},
            {"reducao", "redução"},
            {"referencia", "referência"},
            {"relatorio", "relatório"},
            {"renovacao", "renovação"},
            {"responsavel", "responsável"},
            {"saida", "saída"},
            {"saude", "saúde"},
            {"sequencia", "sequência"},
            {"servico", "serviço"},
            {"servicos", "serviços"},
            {"sessao", "sessão"},
            {"sessoes", "sessões"},
            {"situacao", "situação"},
            {"solicitacao", "solicitação"},
            {"solucao", "solução"},
            {"tecnica", "técnica"},
            {"tecnico", "técnico"},
            {"termino", "término"},
            {"titulo", "título"},
            {"transacao", "transação"},
            {"ultima", "última"},
            {"ultimo", "último"},
            {"unico", "único"},
            {"unitario", "unitário"},
            {"usuario", "usuário"},
            {"usuarios", "usuários"},
            {"utilizacao", "utilização"},
            {"valido", "válido"},
            {"versao", "versão"},
            {"video", "vídeo"},
            {"vinculo", "vínculo"},
        };
        QHash<QString, QString> t;
        // The literals hold accented letters in UTF-8, so they must be decoded as such. If a key
        // were listed twice, the later pair would replace the earlier.
        for (const auto &p : pares)
            t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return tabela;
}

// Abbreviations and spellings of the columns, written out.
const QHash<QString, QString> &extensos()
{
    // Looked up before the accent table, so an entry may give an unaccented word that acentos()
    // then corrects, or an accented one such as "número", which passes through unchanged. Values
    // enter after the name has been split, so "e-mail" stays one word.
    static const QHash<QString, QString> tabela = [] {
        const char *const pares[][2] = {
            {"vr", "valor"},     {"qtde", "quantidade"}, {"qtd", "quantidade"}, {"num", "número"},
            {"dt", "data"},      {"obs", "observação"},  {"pgto", "pagamento"}, {"unit", "unitário"},
            {"email", "e-mail"}, {"mail", "e-mail"},     {"fone", "telefone"},
        };
        QHash<QString, QString> t;
        for (const auto &p : pares)
            t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return tabela;
}

// Names whose words alone do not read as a user writes them: by the whole column, or by the
// name without its table's prefix (lower case).
const QHash<QString, QString> &nomesProprios()
{
    // The values are returned as they stand, without the capital that deColuna gives a composed
    // caption, so they must be written here exactly as shown to the user.
    static const QHash<QString, QString> tabela = [] {
        const char *const pares[][2] = {
            {"pacnaoenviaemail", "Paciente não envia e-mail"},
            {"pacnaoenviamensagem", "Paciente não recebe mensagens por WhatsApp"},
            {"tipoprontuario", "Tipo de prontuário"},
            {"estadocivil", "Estado civil"},
            {"crmnum", "Número do CRM"},
            {"crmuf", "UF do CRM"},
            {"pacidref", "Paciente de referência"},
            {"cvnidref", "Convênio de referência"},
            {"funnomeincluiu", "Incluído por"},
            {"funnomealterou", "Alterado por"},
            {"email", "E-mail"},
            {"tipoautenticacao", "Tipo de autenticação"},
            {"identificacaoalterou", "Identificação de quem alterou"},
            {"identificacaoincluiu", "Identificação de quem incluiu"},
        };
        QHash<QString, QString> t;
        for (const auto &p : pares)
            t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return tabela;
}

// Lower-case prefixes of a table written before a capital ("pacData", "undCodigo").
bool prefixoDeTabela(const QString &p)
{
    // Only needed for names without an underscore, where "dataAlterou" must not lose "data" as if
    // it were a prefix. Entries must be lower case, since deColuna passes in a run of lower-case
    // letters.
    static const QSet<QString> prefixos = {QStringLiteral("pac"), QStringLiteral("sol"),  QStringLiteral("und"),
                                           QStringLiteral("cal"), QStringLiteral("conf"), QStringLiteral("cli"),
                                           QStringLiteral("med"), QStringLiteral("con"),  QStringLiteral("tax")};
    return prefixos.contains(p);
}

// "NomeSocial" -> {"Nome", "Social"}, "CRMNum" -> {"CRM", "Num"}, "Codigo2" -> {"Codigo", "2"}.
QStringList palavrasDoNome(const QString &nome)
{
    QStringList palavras;
    QString atual;
    // Empty words are skipped, so doubled or trailing separators add nothing to the list.
    const auto fecha = [&] {
        if (!atual.isEmpty())
            palavras << atual;
        atual.clear();
    };
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome.at(i);
        if (!c.isLetterOrNumber()) {
            fecha();
            continue;
        }
        if (!atual.isEmpty()) {
            // A word under way means the previous character was appended to it, so i is at least 1
            // here.
            const QChar antes = nome.at(i - 1);
            // The look ahead finds where an acronym ends. In "CRMNum" the N follows a capital and
            // precedes a small letter, so it opens a new word, while R and M stay with the C.
            const bool proximaMinuscula = i + 1 < nome.size() && nome.at(i + 1).isLower();
            // A capital starts a word after a small letter, after a digit, or as the last capital
            // of a run. A change between digit and non-digit also splits, in both directions:
            // "2Via" gives "2" and "Via".
            if ((c.isUpper() && (antes.isLower() || antes.isDigit() || (antes.isUpper() && proximaMinuscula)))
                || (c.isDigit() != antes.isDigit()))
                fecha();
        }
        atual += c;
    }
    fecha();
    return palavras;
}

// Decides which words keep their capitals in deColuna. A single letter does not count and is
// lower-cased, while a name written wholly in capitals does count and stays so.
bool sigla(const QString &palavra)
{
    if (palavra.size() < 2)
        return false;
    for (QChar c : palavra)
        if (!c.isUpper() && !c.isDigit())
            return false;
    return true;
}

} // namespace

QString deColuna(const QString &coluna)
{
    // A revised caption overrides every rule below, and it is looked up by the column name exactly
    // as given, before trimming.
    if (const QString revisto = revisada(coluna); !revisto.isEmpty())
        return revisto;
    QString nome = coluna.trimmed();
    // Tried with the prefix still on, for keys such as "pacidref" that include it.
    if (const auto proprio = nomesProprios().constFind(nome.toLower()); proprio != nomesProprios().cend())
        return *proprio;
    // "Pac_NomeSocial", "pacNaoEnviaEmail": the table's prefix goes
    const qsizetype sublinhado = nome.indexOf(u'_');
    // Accepts one to four characters before the first underscore, without checking them against
    // prefixoDeTabela, and requires something after it. "Pac_NomeSocial" has it at 3 and becomes
    // "NomeSocial"; "Pac_" keeps its text.
    if (sublinhado > 0 && sublinhado <= 4 && sublinhado + 1 < nome.size()) {
        nome = nome.mid(sublinhado + 1);
    } else {
        // Without such an underscore the prefix is the run of small letters before the first
        // capital: "pacData" gives "pac" and becomes "Data". A name all in small letters has no
        // such border and stays whole.
        qsizetype minusculas = 0;
        while (minusculas < nome.size() && nome.at(minusculas).isLower())
            ++minusculas;
        if (minusculas < nome.size() && nome.at(minusculas).isUpper() && prefixoDeTabela(nome.left(minusculas)))
            nome = nome.mid(minusculas);
    }
    // Second try, for keys without a prefix: "Pac_EstadoCivil" is now "EstadoCivil" and finds
    // "Estado civil".
    if (const auto proprio = nomesProprios().constFind(nome.toLower()); proprio != nomesProprios().cend())
        return *proprio;

    QStringList palavras;
    for (const QString &p : palavrasDoNome(nome)) {
        if (sigla(p)) {
            palavras << p;
            continue;
        }
        const QString baixa = p.toLower();
        // Falling back to the word itself lets unknown words through. "DtAlteracao" becomes "data"
        // here for its first word, and "alteração" on the next line for its second.
        const QString escrita = extensos().value(baixa, baixa);
        palavras << acentos().value(escrita, escrita);
    }
    // A name with no letter or digit comes back as it was given. This also guards the access to
    // the first character below, which needs a caption that is not empty.
    if (palavras.isEmpty())
        return coluna;
    // "tipo de guia"; "data de alteração", "data de pagamento"
    for (qsizetype i = palavras.size() - 2; i >= 0; --i) {
        // The loop runs from the end so that an insertion does not shift the pairs still to be
        // visited. The endings tested carry accents, so this must follow the accent lookup:
        // "DtPgto" is "data", "pagamento" by now and becomes "Data de pagamento".
        const QString &seguinte = palavras.at(i + 1);
        const bool acao = seguinte.endsWith(QStringLiteral("ção")) || seguinte.endsWith(QStringLiteral("são"))
                          || seguinte.endsWith(QStringLiteral("mento"));
        // The test for "de" avoids doubling it where the column name already has one. After "data"
        // a "de" is added only before an action noun, so "data início" stays as it is.
        if ((palavras.at(i) == QLatin1String("tipo") && seguinte != QLatin1String("de"))
            || (palavras.at(i) == QLatin1String("data") && acao))
            palavras.insert(i + 1, QStringLiteral("de"));
    }
    QString legenda = palavras.join(u' ');
    // Only the first letter is raised: "NomeSocial" gives "Nome social".
    legenda[0] = legenda.at(0).toUpper();
    return legenda;
}

// Finds only words listed in acentos(), so an empty result does not prove that the caption is
// fully accented. A word that occurs twice is reported twice.
QStringList palavrasSemAcento(const QString &legenda)
{
    QStringList sem;
    QString atual;
    const auto fecha = [&] {
        // Compared in lower case but reported as written: "Codigo do item" gives "Codigo". An
        // accented word is not a key and passes.
        if (!atual.isEmpty() && acentos().contains(atual.toLower()))
            sem << atual;
        atual.clear();
    };
    for (QChar c : legenda) {
        // Accented letters count as letters, so "Código" is tested whole; digits, spaces and
        // hyphens end a word.
        if (c.isLetter())
            atual += c;
        else
            fecha();
    }
    fecha();
    return sem;
}

} // namespace LegendaColuna
