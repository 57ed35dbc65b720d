# fish completion for planform: its options, and file names for --svg, --avl and the wing files
# (which fish offers for the operands by itself).
# Installed as share/fish/vendor_completions.d/planform.fish.

complete -c planform -s d -l details -d 'Also the span, aspect and taper ratios and where the MAC is'
complete -c planform -s b -l balance -x -d 'Also the balance point at P percent (0 to 100) of the MAC'
complete -c planform -s q -l quiet -d 'For scripts: no prompts, standard input as a wing file'
complete -c planform -s s -l svg -r -F -d 'After the report, a drawing of the wing to scale in FILE'
complete -c planform -l svg-both-halves -d 'The drawing shows the whole wing, the other half mirrored beside the side typed'
complete -c planform -l avl -r -F -d 'After the report, the wing and its tail as an AVL input file'
complete -c planform -l csv -d 'For programs: a header, then one CSV line per wing'
complete -c planform -l json -d 'For programs: one JSON line per wing, its stations too'
complete -c planform -s w -l no-warnings -d 'No warnings about what looks typed wrong'
complete -c planform -s p -l panels -d 'Also the results of each panel'
complete -c planform -s n -l neutral-point -d 'Also the neutral point, of wing and tail'
complete -c planform -s m -l static-margin -x -d 'Also the balance point for a static margin of P percent of the MAC'
complete -c planform -l tail -r -F -d 'The tail of every wing without one of its own'
complete -c planform -l tail-efficiency -x -d 'The tail dynamic pressure over the free stream'\''s'
complete -c planform -l tail-height -x -d 'The height of the tail above the wing'\''s plane'
complete -c planform -l symmetry-plane -x -d 'The Y of the plane of symmetry, the fuselage'\''s centre line'
complete -c planform -l method -x -a 'lattice formula' -d 'How the neutral point is found'
complete -c planform -l lattice -x -d 'The lattice'\''s elements, chordwise and spanwise (C,S)'
complete -c planform -s h -l help -d 'Show the help and exit'
complete -c planform -l version -d 'Show the version and exit'
