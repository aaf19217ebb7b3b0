/*
 * Turns what was typed in the visible tab into the dated text block of a record and decides
 * whether it may be saved. montaBloco writes the header into a Linhas object and hands it to
 * padrao or oftalmo, which append a section for each filled field or group of fields.
 * verificaGravacao judges the same fields with the same blank test, and textoComBloco joins the
 * finished block to the old text. The remaining functions convert CID, CBO, sex and age values for
 * lookup and display. Nothing here keeps state between calls.
 */
#include "ProntuarioRegras.h"

#include "myProcs.h"

#include <QStringList>

#include <functional>

namespace ProntuarioRegras {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRegua = QString(26, QLatin1Char('_'));

// Blank means that nothing is left after Alltrim. The sections and the save checks share this
// test, so changing it changes both what is written and what may be saved.
bool vazio(const QString &text)
{
    return myProcs::Alltrim(text).isEmpty();
}

// Builds the block line by line, every line ended by CR LF.
class Linhas
{
public:
    void linha(const QString &text) { m_text += text + kCrLf; }
    // A text as typed: each of its lines (breaks of any kind) becomes a line of the block.
    void texto(const QString &text)
    {
        QString t = text;
        // CR LF has to go first: replacing the lone CR before it would turn each CR LF into two
        // breaks and add an empty line. "a\r\nb\rc" ends as the three lines a, b and c. An empty
        // text still gives one empty line, so callers test vazio beforehand.
        t.replace(kCrLf, QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString &l : t.split(QLatin1Char('\n')))
            linha(l);
    }
    void secao(const QString &titulo, const std::function<void()> &conteudo)
    {
        linha(titulo);
        // The content runs at once, between the title and the closing " " line, so the callers'
        // lambdas may capture locals by reference.
        conteudo();
        linha(QStringLiteral(" "));
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

const QString kTituloCid = QStringLiteral("-------------- CID --------------");

void padrao(Linhas &b, const EntradaPadrao &e)
{
    // The description alone decides this section: a code without a description writes nothing, and
    // nadaDigitado does not count it as typed either.
    if (!vazio(e.cidDescricao))
        b.secao(kTituloCid, [&] { b.texto(e.cidCodigo + QStringLiteral(" / ") + e.cidDescricao); });
    // The order of this table is the order of the sections in the record. The titles are plain
    // char literals with accents, hence fromUtf8 below; the texts are references into `e`, which
    // outlives the loop.
    const struct {
        const char *titulo;
        const QString &texto;
    } secoes[] = {
        {"------ Queixa / Duração / Histórico ------", e.queixa},
        {"------ Exame Físico ------", e.exame},
        {"------ Hipótese Diagnóstica ------", e.hipotese},
        {"------ Conduta ------", e.conduta},
        {"------ Infomações Essenciais ------", e.info},
    };
    for (const auto &s : secoes)
        if (!vazio(s.texto))
            b.secao(QString::fromUtf8(s.titulo), [&] { b.texto(s.texto); });
}

void oftalmo(Linhas &b, const EntradaOftalmo &e)
{
    if (!vazio(e.cidDescricao))
        b.secao(kTituloCid, [&] { b.texto(e.cidCodigo + QStringLiteral(" / ") + e.cidDescricao); });
    if (!vazio(e.hma))
        b.secao(QStringLiteral("------ HMA ------"), [&] { b.texto(e.hma); });
    if (!vazio(e.hp))
        b.secao(QStringLiteral("------ HP ------"), [&] { b.texto(e.hp); });
    if (!vazio(e.hf))
        b.secao(QStringLiteral("------ HF ------"), [&] { b.texto(e.hf); });
    // One filled field is enough to write all three lines, so the fixed parts appear even beside
    // empty values: with only avdirOD20 = "40" the OD line ends in "20/40" and the OE line in
    // "20/".
    if (!vazio(e.avdirOD) || !vazio(e.avdirOD20) || !vazio(e.avdirOE) || !vazio(e.avdirOE20) || !vazio(e.avdirAd) ||
        !vazio(e.avdirJ))
        b.secao(QStringLiteral("------ AV DIN ------"), [&] {
            b.linha(QStringLiteral("   OD: ") + e.avdirOD.trimmed() + QStringLiteral("     20/") + e.avdirOD20);
            b.linha(QStringLiteral("   OE: ") + e.avdirOE.trimmed() + QStringLiteral("     20/") + e.avdirOE20);
            b.linha(QStringLiteral("   Adição +: ") + e.avdirAd.trimmed() + QStringLiteral("     J") + e.avdirJ);
        });
    if (!vazio(e.avcicloOD) || !vazio(e.avcicloOE))
        b.secao(QStringLiteral("------ AV CICLO ------"), [&] {
            b.linha(QStringLiteral("   OD: ") + e.avcicloOD.trimmed());
            b.linha(QStringLiteral("   OE: ") + e.avcicloOE.trimmed());
        });
    if (e.bioNenhum || e.bioFisio || e.bioAlterado || !vazio(e.bioObserv))
        b.secao(QStringLiteral("------ BIOMICROSCOPIA ------"), [&] {
            // The options are tested independently, so each one that is set writes its own line,
            // in this order; an observation alone also opens the section.
            if (e.bioNenhum)
                b.linha(QStringLiteral("   Nenhum."));
            if (e.bioFisio)
                b.linha(QStringLiteral("   Fisiológico para a idade."));
            if (e.bioAlterado)
                b.linha(QStringLiteral("   Alterado."));
            if (!vazio(e.bioObserv))
                b.texto(e.bioObserv);
        });
    if (!vazio(e.tonOD) || !vazio(e.tonOE))
        b.secao(QStringLiteral("------ TONOMETRIA DE APLANAÇÃO ------"), [&] {
            b.linha(QStringLiteral("   OD: ") + e.tonOD.trimmed() + QStringLiteral(" mmHg"));
            b.linha(QStringLiteral("   OE: ") + e.tonOE.trimmed() + QStringLiteral(" mmHg"));
        });
    if (!vazio(e.outrosExames))
        b.secao(QStringLiteral("------ OUTROS EXAMES ------"), [&] { b.texto(e.outrosExames); });
    if (e.fundRetina || e.fundAlterado)
        b.secao(QStringLiteral("------ FUNDOSCOPIA: (BIOMICROSCOPIA DE FUNDO): ------"), [&] {
            // With both options set the retina line wins. The else branch is reached only with
            // fundAlterado set, because the outer condition needs one of the two.
            if (e.fundRetina)
                b.linha(QStringLiteral("   Retina aplicada, papilas planas e coradas, com escavação de ") + e.fundescavaOD +
                        QStringLiteral(" OD e ") + e.fundescavaOE + QStringLiteral(" OE."));
            else
                b.texto(QStringLiteral("   Alterado: ") + e.fundoAlterado);
        });
    if (!vazio(e.conduta))
        b.secao(QStringLiteral("------ Conduta ------"), [&] { b.texto(e.conduta); });
}

// Looks only at the visible tab, so text left in the other layout does not make a record worth
// saving. In the ophthalmology layout a marked option counts as typed even when every text is
// blank.
bool nadaDigitado(const Entrada &e)
{
    if (!e.oftalmologico) {
        const EntradaPadrao &p = e.padrao;
        return vazio(p.cidDescricao) && vazio(p.queixa) && vazio(p.exame) && vazio(p.hipotese) && vazio(p.conduta) &&
               vazio(p.info);
    }
    const EntradaOftalmo &o = e.oftalmo;
    for (const QString *t : {&o.cidDescricao, &o.hma, &o.hp, &o.hf, &o.avdirOD, &o.avdirOD20, &o.avdirOE, &o.avdirOE20,
                             &o.avdirAd, &o.avdirJ, &o.avcicloOD, &o.avcicloOE, &o.bioObserv, &o.tonOD, &o.tonOE,
                             &o.outrosExames, &o.fundescavaOD, &o.fundescavaOE, &o.fundoAlterado, &o.conduta})
        if (!vazio(*t))
            return false;
    // The fundus option "Nenhum" is not something typed.
    return !(o.bioNenhum || o.bioFisio || o.bioAlterado || o.fundRetina || o.fundAlterado);
}

} // namespace

QString montaBloco(const Cabecalho &cabecalho, const Entrada &entrada)
{
    Linhas b;
    b.linha(kRegua);
    b.linha(QStringLiteral("Data : ") + cabecalho.data.toString(QStringLiteral("dd/MM/yyyy")));
    b.linha(QStringLiteral("Médico(a): ") + cabecalho.medico);
    b.linha(QStringLiteral("Idade: ") + cabecalho.idade);
    b.linha(kRegua);
    b.linha(QStringLiteral(" "));
    if (entrada.oftalmologico)
        oftalmo(b, entrada.oftalmo);
    else
        padrao(b, entrada.padrao);
    return b.text();
}

QString textoComBloco(const QString &bloco, const std::optional<QString> &textoAnterior)
{
    // nullopt means there is no earlier record. An existing record with empty text is a different
    // case and still gets the two separator lines. The block already ends in CR LF, so the first "
    // " starts a line of its own.
    if (!textoAnterior)
        return bloco;
    return bloco + QStringLiteral(" ") + kCrLf + QStringLiteral(" ") + kCrLf + *textoAnterior;
}

std::optional<Falha> verificaGravacao(const Entrada &entrada, const QString &cboMedico, const QString &cboEscolhido)
{
    // The order decides which message the user gets, since the first failure returns. A lone
    // bioAlterado or fundAlterado passes this check and is then stopped below for its missing
    // text.
    if (nadaDigitado(entrada))
        return Falha::NadaDigitado;
    if (entrada.oftalmologico) {
        if (entrada.oftalmo.bioAlterado && vazio(entrada.oftalmo.bioObserv))
            return Falha::BiomicroscopiaSemObservacao;
        if (entrada.oftalmo.fundAlterado && vazio(entrada.oftalmo.fundoAlterado))
            return Falha::FundoscopiaSemTexto;
    }
    // Tested before the chosen specialty: a doctor with none registered gets that message even
    // when nothing was chosen either.
    if (vazio(cboMedico))
        return Falha::MedicoSemEspecialidade;
    if (vazio(cboEscolhido))
        return Falha::EspecialidadeNaoEscolhida;
    return std::nullopt;
}

QString mensagem(Falha falha)
{
    // There is no default case, so a compiler that checks enum switches can point out a new Falha
    // without a message; the empty return only serves values outside the enum.
    switch (falha) {
    case Falha::NadaDigitado:
        return QStringLiteral("Nenhuma informação foi digitada no prontuário.");
    case Falha::BiomicroscopiaSemObservacao:
        return QStringLiteral("Em Biomicroscopia foi informado alterado mas nenhuma observação foi informada, para "
                              "continuar informe uma observação.");
    case Falha::FundoscopiaSemTexto:
        return QStringLiteral("Em Fundoscopia foi informado alterado mas nenhuma observação foi informada, para "
                              "continuar informe uma observação.");
    case Falha::MedicoSemEspecialidade:
        return QStringLiteral("A especialidade do médico não foi cadastrada, informe ao responsável pelo cadastro. Não "
                              "será possível continuar.");
    case Falha::EspecialidadeNaoEscolhida:
        return QStringLiteral("Informe para qual especialidade será o atendimento.");
    }
    return {};
}

QString codigoCidPesquisado(const QString &campo)
{
    const QString t = campo.trimmed();
    // Trimming has already turned "A01. " into "A01.", whose size is 4, so the result is "A01". In
    // "A01.0" the fifth character is a digit and the whole text is returned. The size test comes
    // first so that at(3) and at(4) stay in range.
    if (t.size() >= 4 && t.at(3) == QLatin1Char('.') && (t.size() == 4 || t.at(4) == QLatin1Char(' ')))
        return t.left(3);
    return t;
}

QString cboTexto(const QVariant &cbos)
{
    if (!cbos.isValid() || cbos.isNull())
        return {};
    bool ok = false;
    // Going through text accepts the code whether the field holds a number or a string.
    const qlonglong n = cbos.toString().trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return {};
    // Padding only lengthens: 10105 becomes "010105", while a number of more than six digits is
    // returned whole.
    return QString::number(n).rightJustified(6, QLatin1Char('0'));
}

std::optional<int> cboNumero(const QString &codigo)
{
    bool ok = false;
    const QString t = codigo.trimmed();
    // toInt reads base 10 by default, so the leading zero of "010105" does not make it octal and
    // the result is 10105.
    const int n = t.toInt(&ok);
    if (!ok || n < 0 || t.isEmpty())
        return std::nullopt;
    return n;
}

QString textoSexo(const QString &pacSexo)
{
    const QString s = pacSexo.trimmed();
    if (s == QLatin1String("M"))
        return QStringLiteral("Masculino");
    if (s == QLatin1String("F"))
        return QStringLiteral("Feminino");
    return QStringLiteral("Não Informado");
}

QString textoIdade(const QVariant &nascimento, const QDate &hoje)
{
    const QDate d = nascimento.toDate();
    if (nascimento.isNull() || !d.isValid())
        return QStringLiteral("N/D");
    return myProcs::CalculaIdade(d, hoje);
}

} // namespace ProntuarioRegras
