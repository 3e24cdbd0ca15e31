#!/usr/bin/perl
use strict;
my @list = (1, 2, 3);
my %h = (a => 1);
print "Count: $#list\n" if $list[0] =~ m/^\d+$/;
$_ = <<"EOT";
Dear $name,
EOT
(my $t = $s) =~ s{foo}{bar}g;
my @w = qw(one two);
=pod

Documentation here.

=cut
print join(",", @w), "\n";
__END__
data after end
