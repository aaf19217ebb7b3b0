/*
 * Holds the decisions of the booking form as functions that depend on their arguments alone, with
 * no widgets or database, so today's date and the current time are passed in. verificaGravacao()
 * judges what the form collected and returns the first failure together with the times it could
 * read through leHora(). letraTipo(), conTipoConsulta(), primeiraVez() and carimbo() produce
 * values that grava() stores. The rest suggests the appointment's kind and builds the form's
 * warnings and texts.
 */
#include "AgendarRegras.h"

#include "myProcsNumeros.h"

namespace Agendar {

QString letraTipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Normal:
        return QStringLiteral("N");
    case Tipo::Retorno:
        return QStringLiteral("R");
    case Tipo::Nenhum:
        break;
    }
    return {};
}

// Reverses letraTipo(). Blanks around the letter are dropped but case counts, so " R " gives
// Retorno and "r" gives Nenhum.
Tipo tipoDaLetra(const QString &letra)
{
    const QString l = letra.trimmed();
    if (l == QLatin1String("N"))
        return Tipo::Normal;
    if (l == QLatin1String("R"))
        return Tipo::Retorno;
    return Tipo::Nenhum;
}

QString conTipoConsulta(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Normal:
        return QStringLiteral("1");
    case Tipo::Retorno:
        return QStringLiteral("2");
    case Tipo::Nenhum:
        break;
    }
    return {};
}

std::optional<Tipo> regraTipo(int opTempoRetorno, const std::optional<UltimaConsulta> &maisRecente,
                              const QDate &dataHorario)
{
    if (opTempoRetorno <= 0)
        return std::nullopt;
    if (!maisRecente)
        return Tipo::Normal;
    if (maisRecente->status.trimmed() != QLatin1String("R"))
        return std::nullopt;
    // A done appointment without a usable date, or a slot without one, cannot be measured against
    // the window, so the answer is Normal and not "leave as is".
    if (!maisRecente->data.isValid() || !dataHorario.isValid())
        return Tipo::Normal;
    // The last day is included: after an appointment done on 10 March, a slot on 9 April is still
    // Retorno and one on 10 April is Normal.
    return dataHorario <= maisRecente->data.addDays(kJanelaRetornoDias) ? Tipo::Retorno : Tipo::Normal;
}

bool somenteExame(const QString &opSomenteGuiaSADT)
{
    return opSomenteGuiaSADT.trimmed() == QLatin1String("X");
}

QString primeiraVez(bool temConsultaAnterior)
{
    return temConsultaAnterior ? QStringLiteral("N") : QStringLiteral("S");
}

std::optional<QTime> leHora(const QString &texto)
{
    const QString t = texto.trimmed();
    // The whole text has to fit the format, so "08:30" fails the first one and is read by the
    // second, with zero seconds.
    for (const char *formato : {"HH:mm:ss", "HH:mm"}) {
        const QTime h = QTime::fromString(t, QLatin1String(formato));
        if (h.isValid())
            return h;
    }
    return std::nullopt;
}

Verificacao verificaGravacao(const DadosGravacao &dados)
{
    Verificacao v;
    if (!dados.temPaciente) {
        v.falha = Falha{kMsgSelecionePaciente, Foco::Paciente};
        return v;
    }
    if (dados.tipo == Tipo::Nenhum) {
        v.falha = Falha{kMsgSelecioneTipo, Foco::Tipo};
        return v;
    }
    if (!dados.temOperadora) {
        v.falha = Falha{kMsgSelecioneOperadora, Foco::Operadora};
        return v;
    }
    if (!dados.temEspecialidade) {
        v.falha = Falha{kMsgSelecioneEspecialidade, Foco::Especialidade};
        return v;
    }
    // 5. A checked box whose time does not read is unchecked, silently.
    const CaixaHora *caixas[3] = {&dados.presenca, &dados.inicio, &dados.fim};
    // Points into the result, in the same order as caixas and desmarca; the three must stay
    // aligned because one index serves them all.
    std::optional<QTime> *horas[3] = {&v.presenca, &v.inicio, &v.fim};
    for (int i = 0; i < 3; ++i) {
        if (!caixas[i]->marcada)
            continue;
        *horas[i] = leHora(caixas[i]->texto);
        // From here on an unreadable box counts as unchecked. With start "abc" and end "10:00"
        // both checked, desmarca[1] is set and the next checks fail with kMsgFimSemInicio.
        v.desmarca[static_cast<size_t>(i)] = !horas[i]->has_value();
    }
    // 6.
    if (v.inicio && !v.fim) {
        v.falha = Falha{kMsgInicioSemFim, Foco::Nenhum};
        return v;
    }
    if (v.fim && !v.inicio) {
        v.falha = Falha{kMsgFimSemInicio, Foco::Nenhum};
        return v;
    }
    // 7. and 8. (equal times pass)
    if (v.inicio && v.presenca && *v.inicio < *v.presenca) {
        v.falha = Falha{kMsgPresencaDepoisInicio, Foco::Nenhum};
        return v;
    }
    if (v.fim && v.inicio && *v.fim < *v.inicio) {
        v.falha = Falha{kMsgInicioDepoisFim, Foco::Nenhum};
        return v;
    }
    return v;
}

QString carimbo(const QDateTime &agora, const QString &usuario)
{
    QString texto = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("::") + usuario;
    if (texto.size() <= kCarimboMax)
        return texto;
    // The date, time and "::" take 21 characters, which leaves 79 for the name. If the last kept
    // unit is the first half of a surrogate pair, it is dropped too and the stamp has 99.
    qsizetype keep = kCarimboMax;
    if (texto.at(keep - 1).isHighSurrogate())
        --keep;
    return texto.left(keep);
}

bool altoIndiceFaltas(const QVariant &totalContabilizado)
{
    const double total = totalContabilizado.isNull() ? 0.0 : totalContabilizado.toDouble();
    // The fraction is cut off before comparing, so 6.9 does not warn and 7 does.
    return static_cast<qint64>(total) > 6;
}

QStringList linhasInadimplencia(const QList<Inadimplencia> &pendentes)
{
    if (pendentes.isEmpty())
        return {};
    QStringList linhas{kCabecalhoInadimplentes};
    for (const Inadimplencia &p : pendentes) {
        // The value may arrive as a date or as a date with time, and both are reduced to the day.
        // One that gives no valid date is shown as its own text, so the line is still listed.
        const QDate d = p.data.typeId() == QMetaType::QDateTime ? p.data.toDateTime().date() : p.data.toDate();
        const QString data = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : p.data.toString();
        linhas << QStringLiteral(" - Data: ") + data + QLatin1Char(' ') + p.descricao
                      + QStringLiteral(" não foi pago.");
    }
    return linhas;
}

QString textoIdade(bool temPaciente, const QVariant &nascimento, const QDate &hoje)
{
    if (!temPaciente)
        return {};
    const QDate n = nascimento.typeId() == QMetaType::QDateTime ? nascimento.toDateTime().date() : nascimento.toDate();
    // A null birth date and one that does not convert to a valid date both end here, so
    // CalculaIdade() only receives valid ones.
    if (nascimento.isNull() || !n.isValid())
        return QStringLiteral("N/D");
    return myProcs::CalculaIdade(n, hoje);
}

} // namespace Agendar
