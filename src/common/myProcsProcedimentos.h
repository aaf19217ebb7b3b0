#pragma once
#include <QString>

#include <cstddef>

// Groups of procedure codes and the default consultation code of each coding standard
// ("01", "02" or "03", as operators and price tables carry it).
namespace myProcs {

// The group name of a procedure code under a coding standard, from the first five digits of
// the code (dots and dashes ignored): "1.01.01.01-2" under "01" is "Consultas". A code that is
// not classified, is empty or is not numeric gives "Não identificado.".
QString ClassificaTipoProcedimento(const QString &padrao, const QString &codigo);

// "10101012" for "01" and "02", "01010840" for "03", the empty text otherwise.
QString RetornaCodigoPadraoConsulta(const QString &padrao);

namespace detail {
struct GrupoProcedimento {
    const char *chave;
    const char16_t *nome;
};
extern const GrupoProcedimento kGruposPadrao0102[];
extern const std::size_t kGruposPadrao0102Count;
extern const GrupoProcedimento kGruposPadrao03[];
extern const std::size_t kGruposPadrao03Count;
} // namespace detail

} // namespace myProcs
