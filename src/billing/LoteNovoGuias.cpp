/*
 * Turns guide rows into TISS guide elements of three kinds: consultation, SP/SADT and fees. Linha
 * is the row: values in a list beside a shared set of column names, whose identity changes
 * whenever the names do, so that col() can remember where a column lies. escreve() picks the
 * writer by kind; the writer opens the guide through abre(), reads columns with col() and tx(),
 * and hands each value to a Folhas, which checks lengths and limits before passing it to the
 * message. Problems are recorded on the element they concern and writing goes on, so one pass can
 * gather several. Money is added up in whole cents, and abre() has to succeed before a writer
 * touches the guide's row.
 */
#include "LoteNovoGuias.h"

#include "DinheiroBanco.h"
#include "TissFormato.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <atomic>

namespace LoteNovoGuias {

namespace {

// A new identity of a row's names, never given before in the process.
quint64 novaIdentidadeColunas()
{
    // Counting starts at 1 because 0 is kept for a row without names (see identidadeColunas()).
    // Relaxed order is enough: the number has to be unique across threads but publishes no other
    // data.
    static std::atomic<quint64> proxima{1};
    return proxima.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

Linha::Colunas::Colunas() : identidade(novaIdentidadeColunas())
{}

// A copy takes a new identity even though its names are still equal, because a copy made on
// detaching is about to change. With the old identity, col() could go on using places that no
// longer hold.
Linha::Colunas::Colunas(const Colunas &outras)
    : QSharedData(outras), nomes(outras.nomes), lugares(outras.lugares), identidade(novaIdentidadeColunas())
{}

// Keys of a QVariantMap are unique and sorted, so names are appended without a search and the
// columns end up in key order. An empty map leaves the row without a names object.
Linha::Linha(const QVariantMap &mapa)
{
    if (mapa.isEmpty())
        return;
    // One call is enough for the whole loop: the names are filled in before anyone can look one up
    // under the new identity.
    Colunas &c = mudaColunas();
    c.nomes.reserve(mapa.size());
    m_valores.reserve(mapa.size());
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        // The place is the size before the append, so this line has to come before the next one:
        // the first key gets 0, the second 1. The value appended last lands at that same place.
        c.lugares.insert(it.key(), c.nomes.size());
        c.nomes.append(it.key());
        m_valores.append(it.value());
    }
}

Linha::Linha(std::initializer_list<std::pair<QString, QVariant>> colunas)
{
    insert(colunas);
}

// Builds the names once for many rows. A name repeated in the list keeps both places, but the
// lookup finds the later one, because inserting again in the hash replaces the first.
Linha::Molde::Molde(const QStringList &nomes) : m_colunas(new Colunas)
{
    m_colunas->nomes = nomes;
    m_colunas->lugares.reserve(nomes.size());
    for (qsizetype i = 0; i < nomes.size(); ++i)
        m_colunas->lugares.insert(nomes.at(i), i);
}

// Each row made here points to the same names and so carries the same identity, which is what lets
// col() skip the search from the second row on. The values have to come in the order of the
// mould's names.
Linha Linha::Molde::linha(QVariantList valores) const
{
    // Checked in debug builds only; elsewhere a shorter list would leave names whose place lies
    // beyond the values.
    Q_ASSERT(valores.size() == m_colunas->nomes.size());
    Linha l;
    l.m_colunas = m_colunas;
    l.m_valores = std::move(valores);
    return l;
}

// Gives -1 both for an unknown name and for a row that has no names yet, so callers test one
// condition.
qsizetype Linha::lugar(const QString &nome) const
{
    return m_colunas ? m_colunas->lugares.value(nome, -1) : -1;
}

// 0 stands for no names at all; real identities start at 1, so the two cannot be confused.
quint64 Linha::identidadeColunas() const
{
    return m_colunas ? m_colunas->identidade : 0;
}

// The fallback is for a column that does not exist. A column that exists with a null value gives
// that null, not seNao.
QVariant Linha::value(const QString &nome, const QVariant &seNao) const
{
    const qsizetype i = lugar(nome);
    return i < 0 ? seNao : m_valores.at(i);
}

QStringList Linha::keys() const
{
    return m_colunas ? m_colunas->nomes : QStringList();
}

// Names and values share their places, so the iterator's index serves for both.
QString Linha::const_iterator::key() const
{
    return m_linha->m_colunas->nomes.at(m_i);
}

// Has to be called before any change to the names. It gives the row names of its own, so that rows
// from the same mould keep theirs, and renews their identity.
Linha::Colunas &Linha::mudaColunas()
{
    if (!m_colunas)
        m_colunas = new Colunas;
    Colunas &c = *m_colunas; // the row's own copy from here on
    // Needed even after a copy that already has a new identity: when the row was the sole owner
    // nothing was copied, and the names are about to change in place under an identity col() may
    // have remembered.
    c.identidade = novaIdentidadeColunas();
    return c;
}

// Adds a missing column with a null value, so even a read through this operator can widen the row;
// value() does not. Writing to an existing column leaves the names shared and their identity
// unchanged. The reference lasts only until the row's values are next added to or removed.
QVariant &Linha::operator[](const QString &nome)
{
    qsizetype i = lugar(nome);
    if (i < 0) {
        Colunas &c = mudaColunas();
        // The new column goes last: with two names already there, i becomes 2, and the name and
        // the null value are both appended at place 2.
        i = c.nomes.size();
        c.nomes.append(nome);
        c.lugares.insert(nome, i);
        m_valores.append(QVariant());
    }
    return m_valores[i];
}

void Linha::insert(std::initializer_list<std::pair<QString, QVariant>> colunas)
{
    for (const auto &[nome, valor] : colunas)
        insert(nome, valor);
}

// Returns how many columns were removed, 0 or 1. An unknown name returns before mudaColunas(), so
// the row keeps sharing its names.
qsizetype Linha::remove(const QString &nome)
{
    const qsizetype i = lugar(nome);
    if (i < 0)
        return 0;
    Colunas &c = mudaColunas();
    c.nomes.removeAt(i);
    c.lugares.remove(nome);
    // Later columns move down one place in both lists, so their recorded places have to follow.
    // With A, B, C at 0, 1, 2, removing A leaves B at 0 and C at 1; without this loop, asking for
    // B would give C's value.
    for (auto it = c.lugares.begin(); it != c.lugares.end(); ++it)
        if (*it > i)
            --*it;
    m_valores.removeAt(i);
    return 1;
}

// The map sorts by name, so the order of the columns is lost. A repeated name keeps its later
// value, the same one lugar() finds.
Linha::operator QVariantMap() const
{
    QVariantMap mapa;
    for (qsizetype i = 0; i < m_valores.size(); ++i)
        mapa.insert(m_colunas->nomes.at(i), m_valores.at(i));
    return mapa;
}

namespace {

using E = TissElemento;
using P = TissElemento::Presenca;
using F = TissElemento::Familia;
using Tipo = TissFormato::Identidade::Tipo;

constexpr int kCodigo = 14; // a provider's code at the operator

// A column of a row. The writers name columns by literals, read thousands of times a lot: each
// literal's QString is made once per thread and kept (by the literal's address), with the place
// it was last found at and the names that place holds for, so the rows of one statement find
// it without a search.
QVariant col(const Linha &l, const char *coluna)
{
    struct Lugar
    {
        // Kept apart from the place because it never changes for a given literal, while the place
        // is searched again for each new set of names.
        QString nome;
        quint64 colunas = 0; // identity of the names `lugar` holds for; 0: none yet
        qsizetype lugar = -1;
    };
    // Keyed by the pointer and not by the text, so the argument has to be a string literal: a
    // buffer refilled with another name would still give the first name's column. One table per
    // thread needs no lock, and identities are unique in the process, so a row built in another
    // thread is matched correctly.
    thread_local QHash<const char *, Lugar> lugares;
    auto it = lugares.find(coluna);
    if (it == lugares.end())
        it = lugares.insert(coluna, Lugar{QString::fromLatin1(coluna), 0, -1});
    const quint64 colunas = l.identidadeColunas();
    // A different identity means the remembered place may be wrong. The result is stored even when
    // it is -1, so a column absent from a statement is also searched for once and not for every
    // row.
    if (it->colunas != colunas || colunas == 0) {
        it->lugar = l.lugar(it->nome);
        it->colunas = colunas;
    }
    return it->lugar < 0 ? QVariant() : l.em(it->lugar);
}

QString tx(const Linha &l, const char *coluna)
{
    return TissFormato::aparado(col(l, coluna));
}

// Whole cents, so sums and comparisons are exact: 10.10 and 20.20 add up as 1010 + 2020 = 3030,
// with no binary fraction to round.
qint64 centavos(const QVariant &v)
{
    return DinheiroBanco::le(v).centavos();
}

QString deCentavos(qint64 c)
{
    return TissFormato::dinheiro(Dinheiro::deCentavos(c));
}

// A time of day as the standard writes it (hh:mm:ss); empty when missing or unreadable.
QString hora(const QVariant &v)
{
    if (v.isNull())
        return {};
    // The variant's own conversion comes first; a text it does not accept is tried again after
    // aparado(), with seconds and then without, so "14:05" ends up as "14:05:00".
    QTime t = v.toTime();
    if (!t.isValid()) {
        const QString s = TissFormato::aparado(v);
        t = QTime::fromString(s, QStringLiteral("hh:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(s, QStringLiteral("hh:mm"));
    }
    return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
}

// The leaves of one guide or one of its lines: every leaf with its caption (a line's prefixed
// with "item <SeqRef>: ") and its TISS length; the checks the core's writer does not make. A
// caption is made only for a problem (a leaf written takes none).
class Folhas
{
public:
    // Captions without a prefix, for the leaves of the guide itself.
    Folhas() = default;
    // The captions prefixed with `forma` ("item %1: ") of `valor`.
    Folhas(const char *forma, QString valor) : m_forma(forma), m_valor(std::move(valor)) {}

    // The prefix is put together on each call, which is why callers ask for a caption only once
    // there is something to report.
    QString rotulo(const QString &r) const { return m_forma ? QString::fromLatin1(m_forma).arg(m_valor) + r : r; }

    // A `tamanho` of 0 means no length limit. A text that is too long is reported and left out,
    // never cut. Leaves of the other TISS family are dropped before the check, so an overlong
    // value the message would not carry raises no problem.
    void texto(const E &pai, const char *el, const QString &valor, int tamanho, const QString &rot,
               P presenca = E::Obrigatoria, F familia = E::Ambas) const
    {
        if (!pai.escrito() || !pai.pertence(familia))
            return;
        // The length is measured on the reduced text because that is what gets written.
        const QString reduzido = TissFormato::reduz(valor);
        if (tamanho > 0 && reduzido.size() > tamanho) {
            pai.problema(el, QStringLiteral("%1 com mais de %2 caracteres.").arg(rotulo(rot)).arg(tamanho));
            return;
        }
        folha(pai, el, reduzido, rot, presenca, familia);
    }

    // The leaf, its caption only when empty (the caption names the missing value, nothing else;
    // a reduced text reduces to itself and is empty only when the value was).
    void folha(const E &pai, const char *el, const QString &valor, const QString &rot, P presenca = E::Obrigatoria,
               F familia = E::Ambas) const
    {
        pai.folha(el, valor, valor.isEmpty() ? rotulo(rot) : QString(), presenca, familia);
    }

    // A date has its form from TissFormato::data(), so no length is checked.
    void data(const E &pai, const char *el, const QVariant &valor, const QString &rot, P presenca = E::Obrigatoria) const
    {
        texto(pai, el, TissFormato::data(valor), 0, rot, presenca);
    }

    // Money rounded to cents; null is 0.00 where the value is required.
    void dinheiro(const E &pai, const char *el, const QVariant &valor, Dinheiro limite, const QString &rot,
                  P presenca = E::Obrigatoria) const
    {
        if (!pai.escrito())
            return;
        // Has to come before the amount is formatted, or an optional amount that is null would go
        // out as 0.00.
        if (presenca == E::SeNaoVazia && valor.isNull())
            return;
        // Compared in cents on both sides, as the value will be written. An amount equal to the
        // limit is accepted; one above it is reported and the leaf is not written.
        if (acima(pai, el, centavos(valor), limite.centavos(), rot))
            return;
        folha(pai, el, TissFormato::dinheiro(valor), rot, presenca);
    }

    // For totals already added up in cents. They are held to the limit for totals, which is
    // separate from the limit the writers use for a single line.
    void centavosFolha(const E &pai, const char *el, qint64 valor, const QString &rot) const
    {
        if (!pai.escrito() || acima(pai, el, valor, kMaxValorTotal.centavos(), rot))
            return;
        folha(pai, el, deCentavos(valor), rot);
    }

    // The reduction or increase factor: a null factor is no reduction (1.00), so the line's total
    // is its quantity times its unit value times the factor written.
    void fator(const E &pai, const char *el, const QVariant &valor, const QString &rot) const
    {
        // written with two decimals as an amount is, so its limit is checked as one
        dinheiro(pai, el, valor.isNull() ? QVariant(1.0) : valor, Dinheiro::deReais(kMaxFator), rot);
    }

    void quantidade(const E &pai, const char *el, const QVariant &valor, const QString &rot) const
    {
        if (!pai.escrito())
            return;
        const QString q = TissFormato::aparado(valor);
        bool ok = false;
        // Empty text leaves ok false, so it goes past the limit check to the required leaf, which
        // then carries the caption for a missing value.
        const int n = q.toInt(&ok);
        if (ok && n > kMaxQuantidade) {
            pai.problema(el, QStringLiteral("%1 acima do limite do padrão TISS.").arg(rotulo(rot)));
            return;
        }
        texto(pai, el, q, 0, rot);
    }

    // The three-way identification (CNPJ digits, CPF digits or the code at the operator).
    void identidade(const E &pai, const QVariant &valor, const QString &rot) const
    {
        if (!pai.escrito())
            return;
        const TissFormato::Identidade id = TissFormato::identidade(valor);
        // Only a code can be too long here, since a recognised CNPJ or CPF has a fixed number of
        // digits, 14 and 11. The problem is put on the code's element because that is where the
        // value would have gone.
        if (id.tipo == Tipo::Codigo && TissFormato::reduz(id.valor).size() > kCodigo) {
            pai.problema("codigoPrestadorNaOperadora",
                         QStringLiteral("%1 com mais de %2 caracteres.").arg(rotulo(rot)).arg(kCodigo));
            return;
        }
        pai.identidade(id, "cnpjContratado", "cpfContratado", "codigoPrestadorNaOperadora",
                       id.valor.isEmpty() ? rotulo(rot) : QString());
    }

    // A two-way choice: the accepted kind of document under its own element, anything else (a
    // valid document of the other kind as its digits) under the code's element.
    void escolha(const E &pai, const QVariant &valor, Tipo aceito, const char *elAceito, const char *elCodigo,
                 const QString &rot) const
    {
        // Where a CPF is accepted and the value is a CNPJ, its 14 digits go under the code's
        // element and just fit kCodigo. An empty value of another kind also ends there, so a
        // missing identification is reported on the code's element.
        const TissFormato::Identidade id = TissFormato::identidade(valor);
        if (id.tipo == aceito)
            texto(pai, elAceito, id.valor, 0, rot);
        else
            texto(pai, elCodigo, id.valor, kCodigo, rot);
    }

    // sequencialItem, from 3.04.00 on: required, at most four digits.
    void sequencial(const E &pai, const TissVersaoLote &versao, const QVariant &valor) const
    {
        // Earlier versions have no such element, so a missing or malformed number is not reported
        // for them.
        if (!pai.escrito() || versao.codigo < 4)
            return;
        static const QRegularExpression digitos(QStringLiteral("^\\d{1,4}$"));
        const QString s = TissFormato::aparado(valor);
        // "12345" and "7a" are reported here, while "0012" passes with its zeros kept. Empty text
        // is let through on purpose, to be treated by the leaf as a missing value and not as a
        // malformed number.
        if (!s.isEmpty() && !digitos.match(s).hasMatch()) {
            pai.problema("sequencialItem",
                         QStringLiteral("%1 não é um número de até 4 dígitos.").arg(rotulo(QStringLiteral("Sequencial do item"))));
            return;
        }
        texto(pai, "sequencialItem", s, 4, QStringLiteral("Sequencial do item"));
    }

private:
    // Both tests and reports: true means the problem is already recorded and the caller must not
    // write the leaf.
    bool acima(const E &pai, const char *el, qint64 valor, qint64 limite, const QString &rot) const
    {
        if (valor <= limite)
            return false;
        pai.problema(el, QStringLiteral("%1 acima do limite do padrão TISS.").arg(rotulo(rot)));
        return true;
    }

    // The pointer is kept, not the text, so it has to be a literal or something else that outlives
    // the object. Null means no prefix.
    const char *m_forma = nullptr;
    QString m_valor;
};

// The leaves of an executed line, named "item <SeqRef>: " (its place when it has none).
Folhas item(const Linha &l, int posicao)
{
    const QString seq = tx(l, "SeqRef");
    return Folhas("item %1: ", seq.isEmpty() ? QString::number(posicao) : seq);
}

// The row's number and patient come first, and each falls back on its own to what the guide
// carries. abre() and ondeGuia() both use this, so the element and the texts about it name the
// guide alike.
std::pair<QString, QString> nomes(const Guia &guia)
{
    const QString numero = guia.linha ? tx(*guia.linha, "NumGuiaPrestador") : QString();
    const QString paciente = guia.linha ? tx(*guia.linha, "NomePaciente") : QString();
    return {numero.isEmpty() ? guia.numero : numero, paciente.isEmpty() ? guia.paciente : paciente};
}

// The guide element, or nothing (and the problem) when its routine returned no row.
std::optional<E> abre(TissMensagem &msg, const char *elemento, const Guia &guia)
{
    if (!guia.linha) {
        // The element is opened even without a row, so that the problem has a guide to belong to;
        // the names can then come only from the guide itself.
        const E g = msg.guia(elemento, guia.numero, guia.paciente);
        g.problema("guia", QStringLiteral("Guia não encontrada."));
        return std::nullopt;
    }
    const auto [numero, paciente] = nomes(guia);
    return msg.guia(elemento, numero, paciente);
}

// The columns come as parameters because the requesting and the executing professional sit in the
// same row under different names. They are passed on to col(), so they have to be literals. The
// name may be missing; the other four leaves are required.
void profissionalContratado(const Folhas &f, const E &prof, const Linha &r, const char *nome, const char *conselho,
                            const char *numero, const char *uf, const char *cbo)
{
    f.texto(prof, "nomeProfissional", tx(r, nome), 70, QStringLiteral("Nome do profissional"), E::SeNaoVazia);
    f.texto(prof, "conselhoProfissional", tx(r, conselho), 2, QStringLiteral("Conselho profissional"));
    f.texto(prof, "numeroConselhoProfissional", tx(r, numero), 15, QStringLiteral("Número no conselho"));
    f.texto(prof, "UF", TissFormato::uf(col(r, uf)), 2, QStringLiteral("UF do conselho"));
    f.texto(prof, "CBOS", tx(r, cbo), 6, QStringLiteral("CBO"));
}

void procedimento(const Folhas &f, const E &pai, const Linha &l, bool comDescricao)
{
    const E proc = pai.grupo("procedimento");
    f.texto(proc, "codigoTabela", tx(l, "Tabela"), 2, QStringLiteral("Tabela"));
    f.texto(proc, "codigoProcedimento", tx(l, "CodigoProcedimento"), 10, QStringLiteral("Código do procedimento"));
    if (comDescricao)
        f.texto(proc, "descricaoProcedimento", tx(l, "Descricao"), 150, QStringLiteral("Descrição do procedimento"));
}

// The values of an executed line, shared by the SP/SADT and the fee items.
void valoresItem(const Folhas &f, const E &it, const Linha &l)
{
    f.fator(it, "reducaoAcrescimo", col(l, "FatRedAcresc"), QStringLiteral("Redução/acréscimo"));
    f.dinheiro(it, "valorUnitario", col(l, "VrUnit"), kMaxValorItem, QStringLiteral("Valor unitário"));
    f.dinheiro(it, "valorTotal", col(l, "VrTotal"), kMaxValorItem, QStringLiteral("Valor total"));
}

} // namespace

QString ondeGuia(const Guia &guia)
{
    const auto [numero, paciente] = nomes(guia);
    return TissMensagem::ondeGuia(numero, paciente);
}

// Null for any other kind, so the result has to be tested before use. The names have to match
// those the three writers pass to abre().
const char *elementoGuia(const QString &tipoGuia)
{
    if (tipoGuia == QLatin1String("C"))
        return "guiaConsulta";
    if (tipoGuia == QLatin1String("E"))
        return "guiaSP-SADT";
    if (tipoGuia == QLatin1String("H"))
        return "guiaHonorarios";
    return nullptr;
}

// A kind other than C, E or H writes nothing and reports nothing; elementoGuia() returning null is
// how a caller can tell.
void escreve(TissMensagem &msg, const QString &tipoGuia, const Guia &guia)
{
    if (tipoGuia == QLatin1String("C"))
        escreveConsulta(msg, guia);
    else if (tipoGuia == QLatin1String("E"))
        escreveExame(msg, guia);
    else if (tipoGuia == QLatin1String("H"))
        escreveHonorario(msg, guia);
}

// TISS schemas list elements as ordered sequences, so a new leaf has to be placed at its position
// in the schema, here and in the other two writers.
void escreveConsulta(TissMensagem &msg, const Guia &guia)
{
    const auto aberta = abre(msg, "guiaConsulta", guia);
    if (!aberta)
        return;
    const E &g = *aberta;
    const Linha &r = *guia.linha;
    const Folhas f;

    const E cab = g.grupo("cabecalhoConsulta");
    f.texto(cab, "registroANS", tx(r, "RegANS"), 6, QStringLiteral("Registro ANS"));
    f.texto(cab, "numeroGuiaPrestador", tx(r, "NumGuiaPrestador"), 20, QStringLiteral("Número da guia"));
    f.texto(g, "numeroGuiaOperadora", tx(r, "NumGuiaOperadora"), 20, QStringLiteral("Número da guia na operadora"),
            E::SeNaoVazia);
    const E ben = g.grupo("dadosBeneficiario");
    f.texto(ben, "numeroCarteira", tx(r, "NumCarteira"), 20, QStringLiteral("Número da carteira"));
    f.texto(ben, "atendimentoRN", tx(r, "AtendimentoRN"), 1, QStringLiteral("Atendimento a recém-nascido"));
    // Names of the beneficiary and of the contracted provider belong to family 3, while the
    // coverage, regime and occupational health leaves further down belong to family 4. Both sets
    // are listed and texto() drops the one that does not apply.
    f.texto(ben, "nomeBeneficiario", tx(r, "NomePaciente"), 70, QStringLiteral("Nome do beneficiário"), E::Obrigatoria,
            E::So3);
    const E exe = g.grupo("contratadoExecutante");
    f.identidade(exe, col(r, "CodigoOperadora"), QStringLiteral("Código do contratado executante"));
    f.texto(exe, "nomeContratado", tx(r, "NomeContratadoExecutante"), 70, QStringLiteral("Nome do contratado executante"),
            E::Obrigatoria, E::So3);
    f.texto(exe, "CNES", tx(r, "CnesExecutante"), 7, QStringLiteral("CNES do executante"));
    profissionalContratado(f, g.grupo("profissionalExecutante"), r, "NomeProfExecutante", "ConselhoProfExecutante",
                           "NumeroConsProfExecutante", "UFProfExecutante", "CBOProfExecutante");
    f.texto(g, "indicacaoAcidente", tx(r, "IndicacaoAcidente"), 1, QStringLiteral("Indicação de acidente"));
    const E at = g.grupo("dadosAtendimento");
    f.texto(at, "coberturaEspecial", tx(r, "CoberturaEspecial"), 2, QStringLiteral("Cobertura especial"), E::SeNaoVazia,
            E::So4);
    f.texto(at, "regimeAtendimento", tx(r, "RegimeAtendimento"), 2, QStringLiteral("Regime de atendimento"),
            E::Obrigatoria, E::So4);
    f.texto(at, "saudeOcupacional", tx(r, "SaudeOcupacional"), 2, QStringLiteral("Saúde ocupacional"), E::SeNaoVazia,
            E::So4);
    f.data(at, "dataAtendimento", col(r, "DataAtendimento"), QStringLiteral("Data do atendimento"));
    f.texto(at, "tipoConsulta", tx(r, "TipoConsulta"), 1, QStringLiteral("Tipo de consulta"));
    // the line with the lowest GuiProcedID, whatever order the lines came in
    const auto primeira = std::min_element(guia.itens.cbegin(), guia.itens.cend(), [](const Linha &a, const Linha &b) {
        return col(a, "GuiProcedID").toLongLong() < col(b, "GuiProcedID").toLongLong();
    });
    if (primeira == guia.itens.cend()) {
        at.problema("procedimento", QStringLiteral("Procedimento da consulta não informado."));
    } else {
        // Opened here and not through procedimento(), because the value has to go inside this same
        // group and that function keeps its group to itself.
        const E proc = at.grupo("procedimento");
        f.texto(proc, "codigoTabela", tx(*primeira, "Tabela"), 2, QStringLiteral("Tabela"));
        f.texto(proc, "codigoProcedimento", tx(*primeira, "CodigoProcedimento"), 10,
                QStringLiteral("Código do procedimento"));
        f.dinheiro(proc, "valorProcedimento", col(*primeira, "VrTotal"), kMaxValorItem,
                   QStringLiteral("Valor do procedimento"));
    }
    f.texto(g, "observacao", tx(r, "ObservacaoJustificativa"), 500, QStringLiteral("Observação"), E::SeNaoVazia);
}

void escreveExame(TissMensagem &msg, const Guia &guia)
{
    const auto aberta = abre(msg, "guiaSP-SADT", guia);
    if (!aberta)
        return;
    const E &g = *aberta;
    const Linha &r = *guia.linha;
    const TissVersaoLote &versao = msg.versao();
    const Folhas f;

    const E cab = g.grupo("cabecalhoGuia");
    f.texto(cab, "registroANS", tx(r, "RegANS"), 6, QStringLiteral("Registro ANS"));
    f.texto(cab, "numeroGuiaPrestador", tx(r, "NumGuiaPrestador"), 20, QStringLiteral("Número da guia"));
    f.texto(cab, "guiaPrincipal", tx(r, "NumGuiaSolIntern"), 20, QStringLiteral("Guia principal"), E::SeNaoVazia);

    // the authorisation: its number, date or code opens it (a validity alone does not), and then
    // its date is required
    const QString numOp = tx(r, "NumGuiaOperadora");
    const QString dataAut = TissFormato::data(col(r, "DataAutoriz"));
    const QString senha = tx(r, "Senha");
    // Tests the date's own text and not dataAut, so a date that could not be formatted still opens
    // the group and meets the required leaf. A guide with only a number opens it too, and then its
    // missing date is reported.
    if (!numOp.isEmpty() || !tx(r, "DataAutoriz").isEmpty() || !senha.isEmpty()) {
        const E aut = g.grupo("dadosAutorizacao");
        f.texto(aut, "numeroGuiaOperadora", numOp, 20, QStringLiteral("Número da guia na operadora"), E::SeNaoVazia);
        f.texto(aut, "dataAutorizacao", dataAut, 0, QStringLiteral("Data da autorização"));
        f.texto(aut, "senha", senha, 20, QStringLiteral("Senha"), E::SeNaoVazia);
        // The validity belongs to the code, so it is written only when there is one.
        if (!senha.isEmpty())
            f.data(aut, "dataValidadeSenha", col(r, "SenhaValidade"), QStringLiteral("Validade da senha"), E::SeNaoVazia);
    }

    const E ben = g.grupo("dadosBeneficiario");
    f.texto(ben, "numeroCarteira", tx(r, "NumCarteira"), 20, QStringLiteral("Número da carteira"));
    f.texto(ben, "atendimentoRN", tx(r, "AtendimentoRN"), 1, QStringLiteral("Atendimento a recém-nascido"));
    f.texto(ben, "nomeBeneficiario", tx(r, "NomePaciente"), 70, QStringLiteral("Nome do beneficiário"), E::Obrigatoria,
            E::So3);

    const E sol = g.grupo("dadosSolicitante");
    const E contSol = sol.grupo("contratadoSolicitante");
    f.identidade(contSol, col(r, "ContratadoSolOperadora"), QStringLiteral("Código do contratado solicitante"));
    f.texto(contSol, "nomeContratado", tx(r, "NomeContratadoSol"), 70, QStringLiteral("Nome do contratado solicitante"),
            E::Obrigatoria, E::So3);
    // The same column as the leaf above: family 3 has the name inside contratadoSolicitante,
    // family 4 beside it under dadosSolicitante. Only one of the two is written.
    f.texto(sol, "nomeContratadoSolicitante", tx(r, "NomeContratadoSol"), 70,
            QStringLiteral("Nome do contratado solicitante"), E::Obrigatoria, E::So4);
    const E profSol = sol.grupo("profissionalSolicitante");
    profissionalContratado(f, profSol, r, "NomeProfSolicitante", "ConselhoProfSol", "NumeroConsSol", "UFProfSol",
                           "CBOSol");

    const E solic = g.grupo("dadosSolicitacao");
    f.data(solic, "dataSolicitacao", col(r, "DataSolicita"), QStringLiteral("Data da solicitação"), E::SeNaoVazia);
    f.texto(solic, "caraterAtendimento", tx(r, "CaraterAtendimento"), 1, QStringLiteral("Caráter do atendimento"));
    f.texto(solic, "indicacaoClinica", tx(r, "IndicacaoClinica"), 500, QStringLiteral("Indicação clínica"),
            E::SeNaoVazia);
    f.texto(solic, "indCobEspecial", tx(r, "CoberturaEspecial"), 2, QStringLiteral("Cobertura especial"), E::SeNaoVazia,
            E::So4);

    const E dexe = g.grupo("dadosExecutante");
    const E contExe = dexe.grupo("contratadoExecutante");
    f.identidade(contExe, col(r, "CodigoOperadora"), QStringLiteral("Código do contratado executante"));
    f.texto(contExe, "nomeContratado", tx(r, "NomeContratadoExecutante"), 70,
            QStringLiteral("Nome do contratado executante"), E::Obrigatoria, E::So3);
    f.texto(dexe, "CNES", tx(r, "CnesExecutante"), 7, QStringLiteral("CNES do executante"));

    const E at = g.grupo("dadosAtendimento");
    f.texto(at, "tipoAtendimento", tx(r, "TipoAtendimento"), 2, QStringLiteral("Tipo de atendimento"));
    f.texto(at, "indicacaoAcidente", tx(r, "IndicacaoAcidente"), 1, QStringLiteral("Indicação de acidente"));
    f.texto(at, "tipoConsulta", tx(r, "TipoConsulta"), 1, QStringLiteral("Tipo de consulta"), E::SeNaoVazia);
    f.texto(at, "motivoEncerramento", tx(r, "MotivoEncerraAtend"), 2, QStringLiteral("Motivo de encerramento"),
            E::SeNaoVazia);
    f.texto(at, "regimeAtendimento", tx(r, "RegimeAtendimento"), 2, QStringLiteral("Regime de atendimento"),
            E::Obrigatoria, E::So4);
    f.texto(at, "saudeOcupacional", tx(r, "SaudeOcupacional"), 2, QStringLiteral("Saúde ocupacional"), E::SeNaoVazia,
            E::So4);

    // the totals are the sums of what the file lists, in cents
    qint64 procedimentos = 0;
    // A guide without lines is accepted here, as it may list only expenses; the group is then left
    // out instead of being written empty. The fee guide reports that case.
    if (!guia.itens.isEmpty()) {
        const E execs = g.grupo("procedimentosExecutados");
        int posicao = 0;
        for (const Linha &l : guia.itens) {
            const Folhas fi = item(l, ++posicao);
            const E it = execs.grupo("procedimentoExecutado");
            fi.sequencial(it, versao, col(l, "SeqRef"));
            fi.data(it, "dataExecucao", col(l, "DataRealizacao"), QStringLiteral("Data de execução"));
            procedimento(fi, it, l, true);
            fi.quantidade(it, "quantidadeExecutada", col(l, "Qtde"), QStringLiteral("Quantidade executada"));
            valoresItem(fi, it, l);
            // Added before the team test, whose continue ends the work on the line; after it,
            // lines that name no professional would be missing from the total.
            procedimentos += centavos(col(l, "VrTotal"));
            // the team: only a line naming its professional, with that professional's own council
            if (tx(l, "CodigoOpCPF").isEmpty() && tx(l, "NomeProfissional").isEmpty())
                continue;
            // A code or a name alone is enough to get here, and from then on the other leaves of
            // the team are required, except grauPart.
            const E eq = it.grupo("equipeSadt");
            fi.texto(eq, "grauPart", tx(l, "GrauPart"), 2, QStringLiteral("Grau de participação"), E::SeNaoVazia);
            fi.escolha(eq.grupo("codProfissional"), col(l, "CodigoOpCPF"), Tipo::Cpf, "cpfContratado",
                       "codigoPrestadorNaOperadora", QStringLiteral("Código do profissional"));
            fi.texto(eq, "nomeProf", tx(l, "NomeProfissional"), 70, QStringLiteral("Nome do profissional"));
            fi.texto(eq, "conselho", tx(l, "ConselhoProfissional"), 2, QStringLiteral("Conselho do profissional"));
            fi.texto(eq, "numeroConselhoProfissional", tx(l, "NumeroConselho"), 15,
                     QStringLiteral("Número no conselho"));
            fi.texto(eq, "UF", TissFormato::uf(col(l, "UFProfissional")), 2, QStringLiteral("UF do conselho"));
            fi.texto(eq, "CBOS", tx(l, "CodigoCBO"), 6, QStringLiteral("CBO"));
        }
    }

    // other expenses, by kind: "01" gases, "02" medicines, "03" materials, "05" daily rates,
    // "07" taxes and rentals, "08" OPME
    QMap<QString, qint64> porTipo;
    if (!guia.despesas.isEmpty()) {
        const E outras = g.grupo("outrasDespesas");
        for (const Linha &d : guia.despesas) {
            const QString seq = tx(d, "Out_sequencialItem");
            const Folhas fd("despesa %1: ", seq);
            const E desp = outras.grupo("despesa");
            fd.sequencial(desp, versao, seq);
            const QString tipo = tx(d, "Out_dm_outrasDespesas");
            fd.texto(desp, "codigoDespesa", tipo, 2, QStringLiteral("Código da despesa"));
            const E serv = desp.grupo("servicosExecutados");
            fd.data(serv, "dataExecucao", col(d, "Out_dataExecucao"), QStringLiteral("Data de execução"));
            const QString ini = hora(col(d, "Out_horaInicial"));
            const QString fim = hora(col(d, "Out_horaFinal"));
            // The two times go out as a pair: if either comes back empty from hora(), neither is
            // written.
            if (!ini.isEmpty() && !fim.isEmpty()) {
                fd.texto(serv, "horaInicial", ini, 0, QStringLiteral("Hora inicial"));
                fd.texto(serv, "horaFinal", fim, 0, QStringLiteral("Hora final"));
            }
            fd.texto(serv, "codigoTabela", tx(d, "term_Codigo"), 2, QStringLiteral("Tabela"));
            fd.texto(serv, "codigoProcedimento", tx(d, "pro_codigo"), 10, QStringLiteral("Código do item"));
            // Unlike a procedure's quantity, this one has four decimals: 2.5 is written "2.5000".
            // A null stays empty, to be reported as missing, instead of turning into "0.0000".
            const QVariant qtd = col(d, "Out_quantidadeExecutada");
            // At four decimals, kMaxQuantidade + 0.9999 is the largest quantity that still shows
            // the allowed whole part. 0.99995 is halfway to the next step, so anything above it
            // would be rounded up to the next whole number.
            if (qtd.toDouble() > kMaxQuantidade + 0.99995)
                serv.problema("quantidadeExecutada",
                              fd.rotulo(QStringLiteral("Quantidade executada acima do limite do padrão TISS.")));
            else
                fd.texto(serv, "quantidadeExecutada", qtd.isNull() ? QString() : QString::number(qtd.toDouble(), 'f', 4),
                         0, QStringLiteral("Quantidade executada"));
            fd.texto(serv, "unidadeMedida", tx(d, "Out_unidadeMedida"), 3, QStringLiteral("Unidade de medida"));
            fd.fator(serv, "reducaoAcrescimo", col(d, "Out_reducaoAcrescimo"), QStringLiteral("Redução/acréscimo"));
            fd.dinheiro(serv, "valorUnitario", col(d, "Out_valorUnitario"), kMaxValorItem,
                        QStringLiteral("Valor unitário"));
            fd.dinheiro(serv, "valorTotal", col(d, "Out_valorTotal"), kMaxValorItem, QStringLiteral("Valor total"));
            fd.texto(serv, "descricaoProcedimento", tx(d, "Out_descricaoProcedimento"), 150,
                     QStringLiteral("Descrição do item"));
            fd.texto(serv, "registroANVISA", tx(d, "Out_registroANVISA"), 15, QStringLiteral("Registro ANVISA"),
                     E::SeNaoVazia);
            fd.texto(serv, "codigoRefFabricante", tx(d, "Out_codigoRefFabricante"), 60,
                     QStringLiteral("Referência do fabricante"), E::SeNaoVazia);
            fd.texto(serv, "autorizacaoFuncionamento", tx(d, "Out_autorizacaoFuncionamento"), 30,
                     QStringLiteral("Autorização de funcionamento"), E::SeNaoVazia);
            if (versao.codigo >= 4)
                fd.texto(desp, "itemVinculado", tx(d, "Out_itemVinculado"), 4, QStringLiteral("Item vinculado"),
                         E::SeNaoVazia);
            // A kind seen for the first time starts from zero, which is what QMap gives for a new
            // key.
            porTipo[tipo] += centavos(col(d, "Out_valorTotal"));
        }
    }

    f.texto(g, "observacao", tx(r, "ObservacaoJustificativa"), 500, QStringLiteral("Observação"), E::SeNaoVazia);

    const E tot = g.grupo("valorTotal");
    // Starts from the procedures and takes in each partial as it is written. With lines of 150.00,
    // daily rates of 80.00 and materials of 20.00, it goes 15000, 23000, 25000 and is written as
    // 250.00.
    qint64 geral = procedimentos;
    if (!guia.itens.isEmpty())
        f.centavosFolha(tot, "valorProcedimentos", procedimentos, QStringLiteral("Valor dos procedimentos"));
    // The table sets the order in which the partials go out, whatever order the expenses came in.
    // A kind needs a row here to have a partial and to count in the general total.
    static const struct
    {
        const char *elemento, *tipo, *rotulo;
    } kParciais[] = {{"valorDiarias", "05", "Valor das diárias"},
                     {"valorTaxasAlugueis", "07", "Valor das taxas e aluguéis"},
                     {"valorMateriais", "03", "Valor dos materiais"},
                     {"valorMedicamentos", "02", "Valor dos medicamentos"},
                     {"valorOPME", "08", "Valor de OPME"},
                     {"valorGasesMedicinais", "01", "Valor dos gases medicinais"}};
    for (const auto &p : kParciais) {
        const auto it = porTipo.constFind(QLatin1String(p.tipo));
        if (it == porTipo.cend())
            continue;
        // The captions have accents and are read as UTF-8; the element names and kinds are plain
        // ASCII, so Latin-1 serves for them.
        f.centavosFolha(tot, p.elemento, *it, QString::fromUtf8(p.rotulo));
        geral += *it;
    }
    f.centavosFolha(tot, "valorTotalGeral", geral, QStringLiteral("Valor total geral"));
    // the guide's billed total must be what the file lists
    const QVariant cobrado = col(r, "VrTotalGerarl");
    if (!cobrado.isNull() && centavos(cobrado) != geral)
        tot.problema("valorTotalGeral", QStringLiteral("Valor total geral da guia (%1) difere da soma dos itens (%2).")
                                            .arg(TissFormato::dinheiro(cobrado), deCentavos(geral)));
}

void escreveHonorario(TissMensagem &msg, const Guia &guia)
{
    const auto aberta = abre(msg, "guiaHonorarios", guia);
    if (!aberta)
        return;
    const E &g = *aberta;
    const Linha &r = *guia.linha;
    const TissVersaoLote &versao = msg.versao();
    const Folhas f;

    const E cab = g.grupo("cabecalhoGuia");
    f.texto(cab, "registroANS", tx(r, "RegANS"), 6, QStringLiteral("Registro ANS"));
    f.texto(cab, "numeroGuiaPrestador", tx(r, "NumGuiaPrestador"), 20, QStringLiteral("Número da guia"));
    // Required here, while the SP/SADT guide writes the same column as an optional guiaPrincipal.
    f.texto(g, "guiaSolicInternacao", tx(r, "NumGuiaSolIntern"), 20, QStringLiteral("Guia de solicitação de internação"));
    f.texto(g, "senha", tx(r, "Senha"), 20, QStringLiteral("Senha"), E::SeNaoVazia);
    f.texto(g, "numeroGuiaOperadora", tx(r, "NumGuiaOperadora"), 20, QStringLiteral("Número da guia na operadora"),
            E::SeNaoVazia);
    const E ben = g.grupo("beneficiario");
    f.texto(ben, "numeroCarteira", tx(r, "NumCarteira"), 20, QStringLiteral("Número da carteira"));
    f.texto(ben, "nomeBeneficiario", tx(r, "NomePaciente"), 70, QStringLiteral("Nome do beneficiário"), E::Obrigatoria,
            E::So3);
    f.texto(ben, "atendimentoRN", tx(r, "AtendimentoRN"), 1, QStringLiteral("Atendimento a recém-nascido"));

    const E local = g.grupo("localContratado");
    // The place of execution comes from the row's ContratadoSol columns. Only a CNPJ has an
    // element of its own here, so a CPF goes as its digits under codigoNaOperadora.
    f.escolha(local.grupo("codigoContratado"), col(r, "ContratadoSolOperadora"), Tipo::Cnpj, "cnpjLocalExecutante",
              "codigoNaOperadora", QStringLiteral("Código do local contratado"));
    f.texto(local, "nomeContratado", tx(r, "NomeContratadoSol"), 70, QStringLiteral("Nome do local contratado"));
    f.texto(local, "cnes", tx(r, "CnesSolicitante"), 7, QStringLiteral("CNES do local contratado"));

    const E exe = g.grupo("dadosContratadoExecutante");
    // There is one element for every kind of identification, so the kind is ignored and only the
    // normalised value is used.
    f.texto(exe, "codigonaOperadora", TissFormato::identidade(col(r, "CodigoOperadora")).valor, kCodigo,
            QStringLiteral("Código do contratado executante"));
    f.texto(exe, "nomeContratadoExecutante", tx(r, "NomeContratadoExecutante"), 70,
            QStringLiteral("Nome do contratado executante"), E::Obrigatoria, E::So3);
    f.texto(exe, "cnesContratadoExecutante", tx(r, "CnesExecutante"), 7, QStringLiteral("CNES do executante"));

    const E intern = g.grupo("dadosInternacao");
    f.data(intern, "dataInicioFaturamento", col(r, "DataInicioFat"), QStringLiteral("Início do faturamento"));
    f.data(intern, "dataFimFaturamento", col(r, "DatafimFat"), QStringLiteral("Fim do faturamento"));

    // A fee guide has to list at least one procedure, so an empty list is a problem and not just a
    // group left out.
    if (guia.itens.isEmpty()) {
        g.problema("procedimentosRealizados", QStringLiteral("Nenhum procedimento realizado na guia."));
    } else {
        const E reals = g.grupo("procedimentosRealizados");
        int posicao = 0;
        for (const Linha &l : guia.itens) {
            const Folhas fi = item(l, ++posicao);
            const E it = reals.grupo("procedimentoRealizado");
            fi.sequencial(it, versao, col(l, "SeqRef"));
            fi.data(it, "dataExecucao", col(l, "DataRealizacao"), QStringLiteral("Data de execução"));
            const QString ini = hora(col(l, "HoraInicial"));
            const QString fim = hora(col(l, "HoraFinal"));
            // Written as a pair, as for the expenses: one time alone is dropped.
            if (!ini.isEmpty() && !fim.isEmpty()) {
                fi.texto(it, "horaInicial", ini, 0, QStringLiteral("Hora inicial"));
                fi.texto(it, "horaFinal", fim, 0, QStringLiteral("Hora final"));
            }
            procedimento(fi, it, l, true);
            fi.quantidade(it, "quantidadeExecutada", col(l, "Qtde"), QStringLiteral("Quantidade executada"));
            fi.texto(it, "viaAcesso", tx(l, "Via"), 1, QStringLiteral("Via de acesso"), E::SeNaoVazia);
            fi.texto(it, "tecnicaUtilizada", tx(l, "Tecnica"), 1, QStringLiteral("Técnica utilizada"), E::SeNaoVazia);
            valoresItem(fi, it, l);
            // No test comes first, unlike in the SP/SADT lines: each line of a fee guide has to
            // name its professional, and the degree of participation is required as well.
            const E prof = it.grupo("profissionais");
            fi.texto(prof, "grauParticipacao", tx(l, "GrauPart"), 2, QStringLiteral("Grau de participação"));
            fi.escolha(prof.grupo("codProfissional"), col(l, "CodigoOpCPF"), Tipo::Cpf, "cpfContratado",
                       "codigoPrestadorNaOperadora", QStringLiteral("Código do profissional"));
            fi.texto(prof, "nomeProfissional", tx(l, "NomeProfissional"), 70, QStringLiteral("Nome do profissional"));
            fi.texto(prof, "conselhoProfissional", tx(l, "ConselhoProfissional"), 2,
                     QStringLiteral("Conselho do profissional"));
            fi.texto(prof, "numeroConselhoProfissional", tx(l, "NumeroConselho"), 15,
                     QStringLiteral("Número no conselho"));
            fi.texto(prof, "UF", TissFormato::uf(col(l, "UFProfissional")), 2, QStringLiteral("UF do conselho"));
            fi.texto(prof, "CBO", tx(l, "CodigoCBO"), 6, QStringLiteral("CBO"));
        }
    }
    f.texto(g, "observacao", tx(r, "ObservacaoJustificativa"), 500, QStringLiteral("Observação"), E::SeNaoVazia);
    // Taken from the guide's row, not added up from the lines as in the SP/SADT guide. Being
    // required, it is written as 0.00 when null.
    f.dinheiro(g, "valorTotalHonorarios", col(r, "VrTotalProced"), kMaxValorTotal,
               QStringLiteral("Valor total dos honorários"));
    f.data(g, "dataEmissaoGuia", col(r, "DataAtendimento"), QStringLiteral("Data de emissão da guia"));
}

} // namespace LoteNovoGuias
