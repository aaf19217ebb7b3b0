#!/usr/bin/env bash
# Money becomes whole cents in one place, Dinheiro (src/common/Dinheiro.cpp, and DinheiroBanco for
# a column's value), with one rounding rule; anywhere else an amount is brought to the cent through
# Dinheiro::deReais or DinheiroBanco::le. This check fails on a conversion of its own in src/ or
# app/: an amount scaled to cents whose result becomes an integer.
# - Scaled to cents: times 100 in any spelling of the number (100, 100.0, 100.0f, 100.0L, 100LL,
#   1e2), divided by 0.01 (0.01, .01, 1e-2), or times or divided by a constant of the tree defined
#   as one of those.
# - Becomes an integer: a rounding function (llround, qRound64, std::floor, ...), a cast to an
#   integer type (qint64(...), static_cast<int>, (long long)(...)), QString's toLongLong() and
#   the like, a name of cents (centavos, cents), or, for the number itself (not a constant), an
#   integer variable declared or assigned with it or a function of integer type returning it.
# The statement is read whole, across its line breaks, without comments and texts. Not a
# conversion: a ratio (a division besides the scale: "x * 100 / total", "100.0 * feitos / total"),
# a percentage by its name (perc, pct, percentual), a count (an integer variable of the same file
# times 100), a comparison ("achados * 100 >= total").
#   centavos-so-no-dinheiro.sh [<source folder>]     src/ and app/ of the tree (ctest runs it)
#   centavos-so-no-dinheiro.sh --pasta <folder>      the .cpp/.h of one folder (the check's cases,
#                                                    tests/common/centavos/)
set -euo pipefail
if [ "${1:-}" = --pasta ]; then
  root=$2
  pastas=("$2")
else
  root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
  pastas=("$root/src" "$root/app")
fi
root=${root%/}
mapfile -t arquivos < <(find "${pastas[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) |
                        grep -vE '/src/(common/Dinheiro|data/DinheiroBanco)\.(cpp|h)$' | sort)

programa=$(cat <<'PERL'
use strict;
use warnings;

my $root = shift @ARGV;
my $INT = qr/(?:unsigned\s+long\s+long|long\s+long|unsigned\s+long|unsigned\s+int|unsigned|long|int|short|
                qint64|qlonglong|quint64|qulonglong|qint32|quint32|qint16|quint16|
                (?:std::)?u?int(?:64|32|16)_t|(?:std::)?size_t|qsizetype)/x;
my $SUF = qr/(?:[fFlL]|[uU][lL]{0,2}|[lL]{1,2}[uU]?)?/;
my $CEM = qr/(?<![\w.])(?:100(?:\.0*)?|100\.|0*1(?:\.0*)?[eE]\+?0*2)$SUF(?![\w.])/;
my $CENTESIMO = qr/(?<![\w.])(?:0*\.010*|0*1(?:\.0*)?[eE]-0*2)$SUF(?![\w.])/;

# The text without comments, texts and characters (their places kept, so lines keep their numbers).
sub limpo {
    my ($t) = @_;
    $t =~ s{R"([^(\s]*)\((.*?)\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'}
           { (my $m = $&) =~ s/[^\n]/ /g; $m }gse;
    return $t;
}

my %texto;
for my $f (@ARGV) {
    open(my $h, '<', $f) or die "$f: $!";
    local $/;
    $texto{$f} = limpo(scalar <$h>);
    close $h;
}

# Constants of the tree worth 100 or 0.01.
my (%cem, %centesimo);
for my $t (values %texto) {
    while ($t =~ /\b(?:const|constexpr)\b[^;{}=]*?\b(\w+)\s*(?:=|\{)\s*($CEM|$CENTESIMO)\s*[;},]/g) {
        my ($nome, $v) = ($1, $2);
        ($v =~ /^$CEM$/ ? $cem{$nome} : $centesimo{$nome}) = 1;
    }
    while ($t =~ /^\s*#\s*define\s+(\w+)\s+\(?\s*($CEM|$CENTESIMO)\s*\)?\s*$/mg) {
        my ($nome, $v) = ($1, $2);
        ($v =~ /^$CEM$/ ? $cem{$nome} : $centesimo{$nome}) = 1;
    }
}
my $nomeCem = %cem ? join('|', map { quotemeta } sort keys %cem) : '(?!)';
my $nomeCentesimo = %centesimo ? join('|', map { quotemeta } sort keys %centesimo) : '(?!)';

my $arredonda = qr/\b(?:std::)?(?:llround|lround|llrint|lrint|qRound64|qRound|round|roundl|roundf|nearbyint|rint|
                     floor|floorl|ceil|ceill|trunc|truncl)\s*\(/x;
my $forte = qr/$arredonda|\b$INT\s*[({]|\b(?:static|reinterpret|numeric|narrow|gsl::narrow)_cast\s*<\s*(?:const\s+)?$INT\s*>|
               \(\s*(?:const\s+)?$INT\s*\)\s*[\w(]|\.to(?:LongLong|ULongLong|Long|ULong|Int|UInt|Short|UShort)\s*\(|
               \b\w*[cC]entavo\w*|\bcents?\b/x;

my $falhas = 0;
for my $f (@ARGV) {
    my $t = $texto{$f};
    # a brace initialiser is part of its statement: "qint64 c{v * 100}" as "qint64 c(v * 100)"
    1 while $t =~ s/(\w\s*)\{([^{};]*)\}/$1($2)/g;
    # the file's integer variables and parameters
    my %inteiros;
    while ($t =~ /\b$INT\s+(?:const\s+)?&?(\w+)\s*(?=[=;,{()\[]|$)/mg) { $inteiros{$1} = 1; }
    # each statement, with the offset of its first character
    while ($t =~ /([^;{}]+)/g) {
        my $st = $1;
        my $inicio = $-[1];
        next unless $st =~ /\S/;
        $inicio += length($1) if $st =~ /^(\s*)/;
        (my $s = $st) =~ s/^\s+//;

        # the scale, by the number itself (not a count of the file times 100) or by a constant
        my $porNumero = 0;
        my $porNome = 0;
        my $semEscala = $s;
        while ($s =~ /\*\s*$CEM|$CEM\s*\*|\/\s*$CENTESIMO/g) {
            my ($antes, $achado, $depois) = (substr($s, 0, $-[0]), $&, substr($s, $+[0]));
            # the operand, when it is a plain name: an integer of the file is a count
            my $operando;
            if ($achado =~ /^\*/) {
                $operando = $1 if $antes =~ /(?<![.>:\w])(\w+)\s*$/;
            } elsif ($achado =~ /\*$/) {
                $operando = $1 if $depois =~ /^\s*(\w+)\b(?!\s*[(.\[])(?!->)/;
            }
            next if defined $operando && $inteiros{$operando};
            $porNumero = 1;
        }
        $porNome = 1 if $s =~ /\*\s*\b(?:$nomeCem)\b|\b(?:$nomeCem)\b\s*\*|\/\s*\b(?:$nomeCentesimo)\b/;
        next unless $porNumero || $porNome;
        # a percentage by its name, or a ratio: another division than the scale
        next if $s =~ /\b\w*(?:[pP]erc|[pP]ct|PCT|PERC|[pP]orcent|[pP]ercent)\w*/;
        $semEscala =~ s/\/\s*(?:$CENTESIMO|\b(?:$nomeCentesimo)\b)//g;
        next if $semEscala =~ /\//;
        # becomes an integer
        my $inteiro = $s =~ $forte;
        if (!$inteiro && $porNumero) {
            $inteiro = 1 if $s =~ /^(?:(?:const|constexpr|static|inline)\s+)*$INT\s+\w+\s*(?:=|\{|\()/;
            $inteiro = 1 if $s =~ /^(\w+)\s*[+-]?=(?!=)/ && $inteiros{$1};
            if (!$inteiro && $s =~ /^return\b/) {
                # the function it returns from: the last head of a definition at the line's start
                my $antes = substr($t, 0, $inicio);
                my @cabecas = $antes =~ /^((?![\s#}])(?!(?:if|for|while|switch|return|else|namespace|class|struct|using|template)\b)[^;{}\n]*\()/mg;
                $inteiro = 1 if @cabecas && $cabecas[-1] =~ /^(?:(?:static|inline|constexpr|\[\[nodiscard\]\])\s+)*$INT\s+[\w:~]+\s*\($/;
            }
        }
        next unless $inteiro;
        my $linha = 1 + (substr($t, 0, $inicio) =~ tr/\n//);
        (my $mostra = $s) =~ s/\s+/ /g;
        (my $nome = $f) =~ s/^\Q$root\E\/?//;
        print "$nome:$linha: $mostra\n";
        $falhas++;
    }
}
exit($falhas ? 1 : 0);
PERL
)

rc=0
achados=$(perl -e "$programa" "$root" "${arquivos[@]}") || rc=$?
if [ "$rc" = 0 ]; then
  echo "No conversion of money to cents outside Dinheiro (${#arquivos[@]} files read)."
  exit 0
fi
if [ "$rc" != 1 ]; then
  echo "The check itself failed (perl exit $rc)."
  exit 2
fi
echo "Money converted to cents outside Dinheiro (use Dinheiro::deReais or DinheiroBanco::le):"
echo "$achados"
exit 1
