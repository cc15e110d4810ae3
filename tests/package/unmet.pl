# SPDX-License-Identifier: GPL-3.0-or-later
# unmet.pl DEPENDS: prints the part of a Depends field that the installed packages, by name or
# by what they provide, do not satisfy, and ends with 1 if there is any.
use strict;
use warnings;
use Dpkg::Deps;
use Dpkg::Deps::KnownFacts;
my $facts = Dpkg::Deps::KnownFacts->new();
open(my $query, '-|', 'dpkg-query', '-W', '-f', '${db:Status-Abbrev}\t${Package}\t${Version}\t${Architecture}\t${Multi-Arch}\t${Provides}\n') or die;
while (<$query>) {
    chomp;
    my ($status, $package, $version, $arch, $multiarch, $provides) = split /\t/, $_, -1;
    next unless $status =~ /^ii/;
    $facts->add_installed_package($package, $version, $arch, $multiarch || 'no');
    next unless $provides;
    foreach my $provided (deps_parse($provides, union => 1)->get_deps()) {
        $facts->add_provided_package($provided->{package}, $provided->{relation}, $provided->{version}, $package);
    }
}
my $depends = deps_parse($ARGV[0]) or die "cannot parse $ARGV[0]\n";
$depends->simplify_deps($facts);
print $depends->output(), "\n" unless $depends->is_empty();
exit($depends->is_empty() ? 0 : 1);
